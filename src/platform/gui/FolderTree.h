#pragma once
// What the drive box and the folder list read of the file system, on this
// system.
#include <string>
#include <string_view>
#include <vector>

// The folder `path` names, written as Directory writes it: absolute, without
// "." and "..", repeated or trailing separators. "" stays "".
std::string NormalizeFolder(const std::string& path);

// `path` itself when it is a folder the process can open, else its nearest
// ancestor that is; for "" the home folder, and the root when nothing else
// is.
std::string OpenableFolder(const std::string& path);

// The folder's sub-folders (links to folders included, hidden ones not),
// sorted as a person reads them: letter case aside, then by bytes.
std::vector<std::string> SubFolderNames(const std::string& folder);

// Sorts folder names as SubFolderNames gives them: letter case aside, then
// by bytes.
void SortFolderNames(std::vector<std::string>& names);

// The path of `name` inside `folder`, with this system's separator.
std::string SubFolderPath(const std::string& folder, const std::string& name);

// The parts of a folder's path from the root down, each with the path it
// opens: "/a/b" gives {"/", "/"}, {"a", "/a"}, {"b", "/a/b"}; on Windows
// "c:\a" gives {"c:\", "c:\"}, {"a", "c:\a"}.
struct FolderPart {
    std::string name;
    std::string path;
};
std::vector<FolderPart> FolderParts(const std::string& folder);

// A name's bytes as a text to show (UTF-8): themselves when they are UTF-8,
// else read as Windows-1252.
std::string FolderNameForDisplay(std::string_view name);

#ifndef _WIN32
// The drives named by a mounts table (the text of /proc/self/mounts): "/"
// first, then the other mount points that are folders, sorted, each once.
// Kernel and memory file systems and what lies under /proc, /sys, /dev and
// /run (but /run/media, where removable disks go) are left out.
std::vector<std::string> DrivesFromMounts(std::string_view mounts);
#endif

// The drives of this system.
std::vector<std::string> MountedDrives();

// The drive among `drives` that holds `folder`: the longest that is a parent.
std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder);
