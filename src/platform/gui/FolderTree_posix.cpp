// The folder tree on a POSIX system: one root "/", mounted file systems as
// drives, hidden folders named with a leading dot.
#include "FolderTree.h"

#include "platform/core/Folders.h"

#include <cstdio>
#include <filesystem>
#include <mntent.h>
#include <set>

namespace fs = std::filesystem;

namespace {

// Opening the listing is the test: a folder that exists but may not be read counts as closed, and
// nothing is thrown.
bool CanOpen(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    return !error;
}

// File systems that hold no user's files, or only a read-only image
// (squashfs: snaps) or memory (tmpfs: /tmp is still reached from "/").
const std::set<std::string_view> SkippedTypes = {
    "autofs",   "binfmt_misc", "bpf",      "cgroup",  "cgroup2",    "configfs",   "debugfs",
    "devpts",   "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs",  "mqueue",     "nsfs",
    "overlay",  "proc",        "pstore",   "ramfs",   "rpc_pipefs", "securityfs", "selinuxfs",
    "squashfs", "sysfs",       "tmpfs",    "tracefs",
};

// The separator check keeps whole names apart: "/run/user" is under "/run", "/runner" is not. With
// "/" as the folder only "/" itself matches, so callers treat the root on their own.
bool Under(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool SystemPlace(std::string_view path) {
    // Tested first, because these places also lie under "/run", which is refused below.
    if (Under(path, "/run/media")) {
        return false;
    }
    return Under(path, "/proc") || Under(path, "/sys") || Under(path, "/dev") ||
           Under(path, "/run");
}

// Reads a mounts table with the C library's reader, which also undoes the
// table's escapes (a blank in a folder's name is written \040).
std::vector<std::string> DrivesFromTable(FILE* table) {
    // The set sorts the mount points and drops repeated ones.
    std::set<std::string> others;
    std::vector<char> buffer(64 * 1024);
    mntent entry{};
    while (table && ::getmntent_r(table, &entry, buffer.data(), static_cast<int>(buffer.size()))) {
        // Copied at once: the entry's strings point into the buffer, which the next read
        // overwrites.
        const std::string folder = entry.mnt_dir;
        std::error_code error;
        // The tests on the text come first, so that the file system is asked only about entries
        // that passed them. A mount point that cannot be examined is left out.
        if (folder.empty() || folder[0] != '/' || folder == "/" ||
            SkippedTypes.contains(entry.mnt_type) || SystemPlace(folder) ||
            !fs::is_directory(folder, error)) {
            continue;
        }
        others.insert(folder);
    }
    // The root is put first whatever the table says, and a null table gives the root alone.
    std::vector<std::string> drives{"/"};
    drives.insert(drives.end(), others.begin(), others.end());
    return drives;
}

} // namespace

std::string NormalizeFolder(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    fs::path absolute(path);
    if (absolute.is_relative()) {
        std::error_code error;
        absolute = fs::current_path(error) / absolute;
        if (error) {
            return {};
        }
    }
    // lexically_normal keeps a trailing separator ("/a/b/.." is "/a/") and
    // a leading "//".
    std::string folder = absolute.lexically_normal().string();
    // Stops at one character, so that the root keeps its separator.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string OpenableFolder(const std::string& path) {
    std::string folder = NormalizeFolder(path.empty() ? HomeFolder() : path);
    // A relative path comes back empty when the current folder cannot be read; the home folder
    // then takes its place.
    if (folder.empty()) {
        folder = NormalizeFolder(HomeFolder());
    }
    if (folder.empty()) {
        return "/";
    }
    // Climbs one parent at a time: "/a/gone/x" tries "/a/gone", then "/a". The root is accepted
    // without a test, which ends the loop.
    while (folder != "/" && !CanOpen(folder)) {
        folder = fs::path(folder).parent_path().string();
    }
    return folder;
}

std::vector<std::string> SubFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // An error while reading ends the loop, and the names gathered so far are kept.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        std::error_code typeError;
        // The type is read through links, so a link to a folder counts and a broken one does not.
        // Its error is kept apart from the loop's, so one bad entry does not end the listing.
        if (name.empty() || name[0] == '.' || !entry->is_directory(typeError)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    SortFolderNames(names);
    return names;
}

std::string SubFolderPath(const std::string& folder, const std::string& name) {
    // The root already is a separator, so it is dropped before one is added: "/" and "a" give
    // "/a", not "//a".
    return (folder.size() > 1 ? folder : std::string()) + "/" + name;
}

std::vector<FolderPart> FolderParts(const std::string& folder) {
    std::vector<FolderPart> parts;
    fs::path path;
    for (const fs::path& part : fs::path(folder)) {
        path /= part;
        parts.push_back({part.string(), path.string()});
    }
    return parts;
}

std::vector<std::string> DrivesFromMounts(std::string_view mounts) {
    // fmemopen wants a writable pointer, which a view cannot give, so the text is copied. The copy
    // must outlive the reading below.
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
    // Under does not match the root against deeper folders, so the root is the starting answer.
    // With "/mnt" and "/mnt/usb" as drives, "/mnt/usb/a" gives "/mnt/usb" and "/mnt/usb2" gives
    // "/mnt".
    std::string best = "/";
    for (const std::string& drive : drives) {
        if (drive.size() > best.size() && Under(folder, drive)) {
            best = drive;
        }
    }
    return best;
}
