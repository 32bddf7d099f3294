#pragma once
// The drive box and the folder list, linked: choosing a drive opens the
// folder last opened on it (at first its top) in the list, and opening a
// folder in the list selects the drive that holds it.
#include "Controls.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The folders from the root down to the one opened, each ancestor on its own
// indented line, then the opened folder's sub-folders. A double click or
// Enter opens the entry under it; a single click only highlights. Hidden
// folders are not listed as sub-folders (they still show on the opened path).
class TDriveComboBox;

class TDirectoryListBox : public TWinControl {
public:
    // Starts on the process's current folder.
    explicit TDirectoryListBox(TWinControl* parent);
    ~TDirectoryListBox() override;

    // The opened folder: a full path with no trailing separator, except a
    // root.
    const std::string& Directory() const { return directory_; }
    // Opens `folder`. One that cannot be opened gives way, without a word, to
    // its nearest ancestor that can; an empty path to the home folder. A
    // relative path is taken from the current folder.
    void SetDirectory(const std::string& folder);
    // Reads the opened folder again (it may have gained or lost sub-folders,
    // or be gone).
    void Update();

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    // The entries shown: their texts and the full paths they open.
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    std::string EntryPath(int row) const;
    // The highlighted entry, or -1.
    int ItemIndex() const;

    // Told the new Directory each time it changes; a linked drive box
    // listens here.
    std::function<void(const std::string& folder)> OnDirectoryChange;

    struct Entry {
        std::string path;
        std::string text; // UTF-8, for the screen
        int level = 0;
        bool opened = false; // on the path to the opened folder
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    friend class TDriveComboBox;
    void Fill();
    // The back end shows the entries, `current` highlighted.
    void ShowEntries(int current);

    std::string directory_;
    int itemHeight_ = 16;
    std::vector<Entry> entries_;
    TDriveComboBox* box_ = nullptr; // the drive box linked to this list
};

class TDriveComboBox : public TWinControl {
public:
    explicit TDriveComboBox(TWinControl* parent);
    ~TDriveComboBox() override;

    TDirectoryListBox* DirList() const { return dirList_; }
    void SetDirList(TDirectoryListBox* list);

    // The top folder of the selected drive.
    std::string Drive() const;
    // Chooses a drive as the user does.
    void SetDrive(const std::string& drive);

    const std::vector<std::string>& Drives() const { return drives_; }
    // Reads the drives again (the box does each time it opens).
    void Update();
    // Offers `drives` (the root first) instead, until the next Update.
    void SetDrives(std::vector<std::string> drives);

private:
    friend class TDirectoryListBox;
    void DirectoryChanged(const std::string& folder);
    void SelectDriveOf(const std::string& folder);
    // The back end shows the drives, and which is selected.
    void ShowDrives();
    void Select(int index);

    std::vector<std::string> drives_;
    std::map<std::string, std::string> lastFolders_; // per drive
    TDirectoryListBox* dirList_ = nullptr;
    int selected_ = -1;
};
