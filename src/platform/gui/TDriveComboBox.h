#pragma once
// The drive box: the top folders of the mounted file systems, "/" first.
// Linked to a folder list, choosing a drive opens the folder last opened on
// it (at first its top), and opening a folder in the list selects the drive
// that holds it.
#include "TDirectoryListBox.h"

#include <QComboBox>
#include <QPointer>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TDriveComboBox : public QComboBox {
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    TDirectoryListBox* DirList() const { return dirList_; }
    void SetDirList(TDirectoryListBox* list);

    // The top folder of the selected drive.
    std::string Drive() const;
    // Chooses a drive as the user does.
    void SetDrive(const std::string& drive);

    const std::vector<std::string>& Drives() const { return drives_; }
    // Reads the mounted file systems again.
    void Update();
    // Offers `drives` ("/" first) instead, until the next Update.
    void SetDrives(std::vector<std::string> drives);

protected:
    // The list is read again each time it opens: a disk plugged in meanwhile
    // shows up.
    void showPopup() override;

private:
    void DirectoryChanged(const std::string& folder);
    void SelectDriveOf(const std::string& folder);

    std::vector<std::string> drives_;
    std::map<std::string, std::string> lastFolders_; // per drive
    QPointer<TDirectoryListBox> dirList_;            // null once the list is gone
};

// The drives named by a mounts table (the text of /proc/self/mounts): "/"
// first, then the other mount points that are folders, sorted, each once.
// Kernel and memory file systems and what lies under /proc, /sys, /dev and
// /run (but /run/media, where removable disks go) are left out.
std::vector<std::string> DrivesFromMounts(std::string_view mounts);

// The drives of this system.
std::vector<std::string> MountedDrives();

// The drive among `drives` that holds `folder`: the longest that is a parent.
std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder);
