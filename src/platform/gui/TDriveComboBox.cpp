/*
 * Offers mount points as drives and keeps the selected one in step with a linked folder list. A
 * choice goes through SetDrive to the list; when its folder changes, the list calls back, and
 * DirectoryChanged remembers the folder for its drive and selects that drive. Without a list the
 * box selects the drive itself.
 */
#include "TDriveComboBox.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mntent.h>
#include <set>

namespace {

// File systems that hold no user's files, or only a read-only image
// (squashfs: snaps) or memory (tmpfs: /tmp is still reached from "/").
const std::set<std::string_view> SkippedTypes = {
    "autofs",   "binfmt_misc", "bpf",      "cgroup",  "cgroup2",    "configfs",   "debugfs",
    "devpts",   "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs",  "mqueue",     "nsfs",
    "overlay",  "proc",        "pstore",   "ramfs",   "rpc_pipefs", "securityfs", "selinuxfs",
    "squashfs", "sysfs",       "tmpfs",    "tracefs",
};

bool Under(std::string_view path, std::string_view folder) {
    // The next character must be a slash, so "/mnt/disk" holds "/mnt/disk/a" but not "/mnt/disk2".
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool SystemPlace(std::string_view path) {
    // Must come before the tests below, where "/run" would also catch "/run/media".
    if (Under(path, "/run/media")) {
        return false;
    }
    return Under(path, "/proc") || Under(path, "/sys") || Under(path, "/dev") ||
           Under(path, "/run");
}

// Reads a mounts table with the C library's reader, which also undoes the
// table's escapes (a blank in a folder's name is written \040).
std::vector<std::string> DrivesFromTable(FILE* table) {
    // The set sorts the folders and drops one that is mounted twice.
    std::set<std::string> others;
    std::vector<char> buffer(64 * 1024);
    mntent entry{};
    while (table && ::getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size()))) {
        // Copied because the entry's strings lie in the buffer, which the next read overwrites.
        const std::string folder = entry.mnt_dir;
        std::error_code error;
        // The text tests run first, so the file system is asked only about entries they have kept.
        if (folder.empty() || folder[0] != '/' || folder == "/" ||
            SkippedTypes.contains(entry.mnt_type) || SystemPlace(folder) ||
            !std::filesystem::is_directory(folder, error)) {
            continue;
        }
        others.insert(folder);
    }
    // The root was skipped above and is put in here, so it is present once even when the table is
    // null or empty.
    std::vector<std::string> drives{"/"};
    drives.insert(drives.end(), others.begin(), others.end());
    return drives;
}

} // namespace

std::vector<std::string> DrivesFromMounts(std::string_view mounts) {
    // A copy, since fmemopen wants a buffer it may write to.
    std::string text(mounts);
    FILE* table = ::fmemopen(text.data(), text.size(), "r");
    std::vector<std::string> drives = DrivesFromTable(table);
    if (table) {
        std::fclose(table);
    }
    return drives;
}

std::vector<std::string> MountedDrives() {
    FILE* table = ::setmntent("/proc/self/mounts", "r");
    std::vector<std::string> drives = DrivesFromTable(table);
    if (table) {
        ::endmntent(table);
    }
    return drives;
}

std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder) {
    // Under matches "/" only with itself, so the root has to be the starting answer.
    std::string best = "/";
    for (const std::string& drive : drives) {
        // The longest match wins in whatever order the drives come: "/mnt/disk/a" goes to
        // "/mnt/disk", not "/mnt".
        if (drive.size() > best.size() && Under(folder, drive)) {
            best = drive;
        }
    }
    return best;
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    Update();
    // Qt emits activated for the user's choices only, so setCurrentIndex in SelectDriveOf doesn't
    // lead back into SetDrive.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < drives_.size()) {
            SetDrive(drives_[static_cast<std::size_t>(index)]);
        }
    });
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
    dirList_ = list;
    if (list) {
        // Inert once this box is gone or linked to another list.
        list->OnDirectoryChange = [box = QPointer(this), list](const std::string& folder) {
            if (box && box->dirList_ == list) {
                box->DirectoryChanged(folder);
            }
        };
        // The list reports only changes, so its present folder is taken over by hand.
        DirectoryChanged(list->Directory());
    }
}

std::string TDriveComboBox::Drive() const {
    // With nothing selected, -1 turns into the largest size_t and fails the range test, giving "".
    const auto index = static_cast<std::size_t>(currentIndex());
    return index < drives_.size() ? drives_[index] : std::string();
}

void TDriveComboBox::SetDrive(const std::string& drive) {
    const auto found = lastFolders_.find(drive);
    const std::string folder = found == lastFolders_.end() ? drive : found->second;
    if (dirList_) {
        dirList_->SetDirectory(folder); // tells us back which drive it landed on
    } else {
        SelectDriveOf(folder);
    }
}

void TDriveComboBox::Update() {
    SetDrives(MountedDrives());
}

void TDriveComboBox::SetDrives(std::vector<std::string> drives) {
    // Read first, because Drive needs both the old drives_ and the current index, and clear()
    // resets the latter.
    const std::string selected = Drive();
    drives_ = std::move(drives);
    clear();
    for (const std::string& drive : drives_) {
        addItem(FolderNameForDisplay(drive));
    }
    SelectDriveOf(dirList_ ? dirList_->Directory() : selected);
}

void TDriveComboBox::showPopup() {
    Update();
    QComboBox::showPopup();
}

void TDriveComboBox::DirectoryChanged(const std::string& folder) {
    const std::string drive = DriveOf(drives_, folder);
    // Filed under the drive the list really landed on, which may not be the one chosen.
    lastFolders_[drive] = folder;
    SelectDriveOf(folder);
}

void TDriveComboBox::SelectDriveOf(const std::string& folder) {
    const std::string drive = folder.empty() ? "/" : DriveOf(drives_, folder);
    const auto at = std::find(drives_.begin(), drives_.end(), drive);
    // DriveOf can answer "/" when drives_ lacks it; the box then shows no selection.
    setCurrentIndex(at == drives_.end() ? -1 : static_cast<int>(at - drives_.begin()));
}
