#pragma once
// The folder list: the folders from the root down to the one opened, each
// ancestor on its own indented line, then the opened folder's sub-folders.
// A double click or Enter opens the entry under it; a single click only
// highlights. Folders whose name begins with a dot are not listed as
// sub-folders (they still show when they lie on the opened path).
#include <QListWidget>
#include <functional>
#include <string>

class TDirectoryListBox : public QListWidget {
public:
    // Starts on the process's current folder.
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The opened folder: a full path with no trailing separator, except the
    // root "/".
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

    // The full path an entry opens.
    std::string EntryPath(int row) const;

    // Told the new Directory each time it changes; a linked drive box
    // listens here.
    std::function<void(const std::string& folder)> OnDirectoryChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    std::string directory_;
    int itemHeight_ = 16;
};

// The folder `path` names, written as Directory writes it: absolute, without
// "." and "..", repeated or trailing separators. "" stays "".
std::string NormalizeFolder(const std::string& path);

// `path` itself when it is a folder the process can open, else its nearest
// ancestor that is; for "" the home folder, and "/" when nothing else is.
std::string OpenableFolder(const std::string& path);

// A path's bytes as a text to show: UTF-8 when they are, else Windows-1252.
QString FolderNameForDisplay(const std::string& name);
