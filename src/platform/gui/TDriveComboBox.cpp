#include "TDriveComboBox.h"

#include "TDirectoryListBox.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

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
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool SystemPlace(std::string_view path) {
    if (Under(path, "/run/media")) {
        return false;
    }
    return Under(path, "/proc") || Under(path, "/sys") || Under(path, "/dev") ||
           Under(path, "/run");
}

// The table writes blanks, tabs, new lines and backslashes as \ooo.
std::string Unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace

std::vector<std::string> DrivesFromMounts(std::string_view mounts) {
    std::set<std::string> others;
    std::istringstream lines{std::string(mounts)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, place, type;
        if (!(fields >> device >> place >> type)) {
            continue;
        }
        const std::string folder = Unescape(place);
        std::error_code error;
        if (folder.empty() || folder[0] != '/' || folder == "/" || SkippedTypes.contains(type) ||
            SystemPlace(folder) || !std::filesystem::is_directory(folder, error)) {
            continue;
        }
        others.insert(folder);
    }
    std::vector<std::string> drives{"/"};
    drives.insert(drives.end(), others.begin(), others.end());
    return drives;
}

std::vector<std::string> MountedDrives() {
    std::ifstream table("/proc/self/mounts");
    std::ostringstream text;
    text << table.rdbuf();
    return DrivesFromMounts(text.str());
}

std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder) {
    std::string best = "/";
    for (const std::string& drive : drives) {
        if (drive.size() > best.size() && Under(folder, drive)) {
            best = drive;
        }
    }
    return best;
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    Update();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < drives_.size()) {
            SetDrive(drives_[static_cast<std::size_t>(index)]);
        }
    });
}

TDriveComboBox::~TDriveComboBox() {
    if (dirList_ && dirList_->driveCombo_ == this) {
        dirList_->driveCombo_ = nullptr;
    }
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
    if (dirList_ && dirList_->driveCombo_ == this) {
        dirList_->driveCombo_ = nullptr;
    }
    dirList_ = list;
    if (list) {
        list->driveCombo_ = this;
        DirectoryChanged(list->Directory());
    }
}

std::string TDriveComboBox::Drive() const {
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
    lastFolders_[drive] = folder;
    SelectDriveOf(folder);
}

void TDriveComboBox::SelectDriveOf(const std::string& folder) {
    const std::string drive = folder.empty() ? "/" : DriveOf(drives_, folder);
    const auto at = std::find(drives_.begin(), drives_.end(), drive);
    setCurrentIndex(at == drives_.end() ? -1 : static_cast<int>(at - drives_.begin()));
}
