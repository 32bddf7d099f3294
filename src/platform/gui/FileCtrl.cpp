// What the drive box and the folder list do, whatever shows them.
#include "FileCtrl.h"

#include "FolderTree.h"

#include <algorithm>

// ---- the folder list ----

TDirectoryListBox::~TDirectoryListBox() {
    if (box_) {
        // The box holds a plain pointer to this list, and its own destructor writes through that
        // pointer in SetDirList. It must be cleared here when the list goes first.
        box_->dirList_ = nullptr;
    }
}

void TDirectoryListBox::SetDirectory(const std::string& folder) {
    std::string opened = OpenableFolder(folder);
    // Compared before the move below empties opened. The entries are filled even when the folder
    // is the same, which is what Update relies on, and the event comes last so that a listener
    // finds the new entries in place.
    const bool changed = opened != directory_;
    directory_ = std::move(opened);
    Fill();
    if (changed && OnDirectoryChange) {
        OnDirectoryChange(directory_);
    }
}

void TDirectoryListBox::Update() {
    SetDirectory(directory_);
}

std::string TDirectoryListBox::EntryPath(int row) const {
    if (row < 0 || row >= EntryCount()) {
        return {};
    }
    return entries_[static_cast<std::size_t>(row)].path;
}

void TDirectoryListBox::Fill() {
    entries_.clear();
    // The path from the root down, one level per part, then the
    // sub-folders one level further in.
    int level = 0;
    for (const FolderPart& part : FolderParts(directory_)) {
        entries_.push_back({part.path, FolderNameForDisplay(part.name), level++, true});
    }
    // FolderParts gives the opened folder last, so until the sub-folders are added it is the last
    // row. For "/a/b" that is row 2, and its sub-folders get level 3.
    const int opened = EntryCount() - 1;
    for (const std::string& name : SubFolderNames(directory_)) {
        entries_.push_back(
            {SubFolderPath(directory_, name), FolderNameForDisplay(name), level, false});
    }
    ShowEntries(opened);
}

// ---- the drive box ----

TDriveComboBox::~TDriveComboBox() {
    SetDirList(nullptr);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
    if (dirList_) {
        // The old list's handler captures this box, so it must go before the box lets go of the
        // list or is destroyed.
        dirList_->OnDirectoryChange = nullptr;
        dirList_->box_ = nullptr;
    }
    dirList_ = list;
    if (list) {
        if (list->box_ && list->box_ != this) {
            // A list has one box at a time. The former box forgets it, or its destructor would
            // later remove the handler set just below.
            list->box_->dirList_ = nullptr;
        }
        list->box_ = this;
        list->OnDirectoryChange = [this](const std::string& folder) { DirectoryChanged(folder); };
        DirectoryChanged(list->Directory());
    }
}

std::string TDriveComboBox::Drive() const {
    const auto index = static_cast<std::size_t>(selected_);
    return selected_ >= 0 && index < drives_.size() ? drives_[index] : std::string();
}

void TDriveComboBox::SetDrive(const std::string& drive) {
    const auto found = lastFolders_.find(drive);
    // A drive not visited yet opens at its top folder.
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
    // Taken by name before the drives are replaced, since the index means nothing in the new list.
    const std::string selected = Drive();
    drives_ = std::move(drives);
    selected_ = -1;
    ShowDrives();
    SelectDriveOf(dirList_ ? dirList_->Directory() : selected);
}

void TDriveComboBox::DirectoryChanged(const std::string& folder) {
    const std::string drive = DriveOf(drives_, folder);
    lastFolders_[drive] = folder;
    SelectDriveOf(folder);
}

void TDriveComboBox::SelectDriveOf(const std::string& folder) {
    // No folder selects the first drive. A drive that is not among those offered selects nothing
    // (-1).
    const std::string drive = folder.empty() ? (drives_.empty() ? std::string() : drives_.front())
                                             : DriveOf(drives_, folder);
    const auto at = std::find(drives_.begin(), drives_.end(), drive);
    Select(at == drives_.end() ? -1 : static_cast<int>(at - drives_.begin()));
}
