// The folder tree on Windows: a root per drive ("c:\"), '\' between
// folders, hidden folders marked by their attribute. Paths are the file
// system's ANSI bytes, as the rest of the program's file calls take them.
#include "FolderTree.h"

#include "platform/core/Folders.h"
#include "platform/core/WinTypes.h"

#include <algorithm>
#include <cctype>

namespace {

char Lower(char c) {
    // Bytes above 127 may be negative as char, and tolower is undefined for those, hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    return text;
}

// The length of the root of an absolute path: "c:\" is 3, "\\server\share\"
// all of it; 0 when there is none.
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        path[2] == '\\') {
        return 3;
    }
    if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') {
        const std::size_t server = path.find('\\', 2);
        if (server == std::string::npos) {
            return 0;
        }
        const std::size_t share = path.find('\\', server + 1);
        // A share written without its last separator is a root in full: "\\server\share" gives 14,
        // and "\\server\share\a" gives 15, the separator included.
        return share == std::string::npos ? path.size() : share + 1;
    }
    return 0;
}

bool CanOpen(const std::string& folder) {
    WIN32_FIND_DATAA found;
    // The search needs a pattern, with no doubled separator after a root. The folder must not be
    // empty, since its last character is read.
    const HANDLE search = ::FindFirstFileA((folder + (folder.back() == '\\' ? "*" : "\\*")).c_str(),
                                           &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::FindClose(search);
    return true;
}

} // namespace

std::string NormalizeFolder(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::string given = path;
    // Done first, as the steps below and RootLength look for '\' only.
    std::replace(given.begin(), given.end(), '/', '\\');
    // Absolute, without "." and "..": the system's own reading of the path.
    const DWORD size = ::GetFullPathNameA(given.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return {};
    }
    std::string folder(size, '\0');
    const DWORD length = ::GetFullPathNameA(given.c_str(), size, folder.data(), nullptr);
    // The first call counts the closing zero and a successful second one does not: "c:\a" gives 5,
    // then 4. A length not below the size means the path no longer fits, and the result is empty.
    folder.resize(length < size ? length : 0);
    if (folder.empty()) {
        return {};
    }
    // Repeated separators go, then the last one, except a root's.
    std::string cleaned;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        // The first two characters are exempt, so that the "\\" opening a share's path survives.
        if (folder[i] == '\\' && i > 1 && cleaned.back() == '\\') {
            continue;
        }
        cleaned.push_back(folder[i]);
    }
    const std::size_t root = RootLength(cleaned);
    // "c:\a\" loses its last separator, while "c:\" is no longer than its root and stays.
    while (cleaned.size() > std::max<std::size_t>(root, 1) && cleaned.back() == '\\') {
        cleaned.pop_back();
    }
    if (root == 3) {
        cleaned[0] = Lower(cleaned[0]); // "c:\", as the drive box writes it
    }
    return cleaned;
}

std::string OpenableFolder(const std::string& path) {
    std::string folder = NormalizeFolder(path.empty() ? HomeFolder() : path);
    if (folder.empty()) {
        folder = NormalizeFolder(HomeFolder());
    }
    if (folder.empty()) {
        folder = "c:\\";
    }
    while (!CanOpen(folder)) {
        const std::size_t root = RootLength(folder);
        if (folder.size() <= root) {
            return folder; // a drive root stays, even one without a disk
        }
        const std::size_t last = folder.find_last_of('\\');
        // When the last separator belongs to the root, the parent is the whole root: "c:\a" has it
        // at 2, below 3, and gives "c:\". For "c:\a\b" it is at 4, which gives "c:\a".
        folder = last == std::string::npos || last < root ? folder.substr(0, root)
                                                          : folder.substr(0, last);
    }
    return folder;
}

std::vector<std::string> SubFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // A drive root already ends in a separator and gets only the star.
    const std::string pattern = folder + (!folder.empty() && folder.back() == '\\' ? "*" : "\\*");
    const HANDLE search = ::FindFirstFileA(pattern.c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            // The listing also names the folder itself and its parent, which are not sub-folders.
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && name != "." && name != "..") {
                names.push_back(name);
            }
        } while (::FindNextFileA(search, &entry));
        ::FindClose(search);
    }
    SortFolderNames(names);
    return names;
}

std::string SubFolderPath(const std::string& folder, const std::string& name) {
    return folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
}

std::vector<FolderPart> FolderParts(const std::string& folder) {
    std::vector<FolderPart> parts;
    const std::size_t root = RootLength(folder);
    // A path without a root gives no parts, so the folder list has no ancestor rows for it.
    if (root == 0) {
        return parts;
    }
    std::string path = folder.substr(0, root);
    parts.push_back({path, path});
    std::size_t at = root;
    while (at < folder.size()) {
        // The last name has no separator after it and runs to the end. In "c:\a\b" the names start
        // at 3 and 5; the next start, 7, is past the end and stops the loop.
        const std::size_t end = std::min(folder.find('\\', at), folder.size());
        const std::string name = folder.substr(at, end - at);
        if (!name.empty()) {
            path = SubFolderPath(path, name);
            parts.push_back({name, path});
        }
        at = end + 1;
    }
    return parts;
}

std::vector<std::string> MountedDrives() {
    std::vector<std::string> drives;
    char buffer[512];
    const DWORD length = ::GetLogicalDriveStringsA(sizeof(buffer), buffer);
    // A result larger than the buffer is the size it would need, and the buffer then holds no
    // usable list.
    if (length == 0 || length > sizeof(buffer)) {
        return {"c:\\"};
    }
    // The buffer holds one zero-ended string after another, closed by an empty one, so each step
    // skips a string and its zero.
    for (const char* drive = buffer; *drive; drive += std::char_traits<char>::length(drive) + 1) {
        const UINT kind = ::GetDriveTypeA(drive);
        if (kind == DRIVE_UNKNOWN || kind == DRIVE_NO_ROOT_DIR) {
            continue;
        }
        // Small letters, to match the drive letter NormalizeFolder writes, since the drive box
        // looks drives up by exact text.
        drives.push_back(LowerCase(drive));
    }
    if (drives.empty()) {
        drives.push_back("c:\\");
    }
    return drives;
}

std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder) {
    const std::string lower = LowerCase(folder);
    std::string best;
    for (const std::string& drive : drives) {
        const std::string root = LowerCase(drive);
        // Compared in small letters because Windows paths ignore case, but the drive is returned
        // as the list spells it. The longest match wins.
        if (root.size() > best.size() && lower.compare(0, root.size(), root) == 0) {
            best = drive;
        }
        // A drive root without its separator ("c:") is the drive too.
        if (root.size() - 1 > best.size() && lower == root.substr(0, root.size() - 1)) {
            best = drive;
        }
    }
    if (best.empty()) {
        const std::size_t root = RootLength(folder);
        // A folder on no listed drive, such as one on a network share, gives its own root:
        // "\\server\share\a" gives "\\server\share\". The drive box then remembers the folder
        // under that root but selects nothing.
        best = root ? LowerCase(folder.substr(0, root)) : std::string();
    }
    return best;
}
