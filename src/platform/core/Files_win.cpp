#include "Files.h"

#include "Exceptions.h"
#include "WholeFileReader.h"
#include "WinFile.h"

#include <algorithm>
#include <cstring>

namespace {

// ReadFile and WriteFile take a DWORD count: larger transfers go in pieces.
constexpr std::size_t LargestCall = std::size_t{1} << 30;

// Reads at most `wanted` bytes: how many, 0 at the end, -1 on failure.
long long ReadSome(HANDLE file, char* room, std::size_t wanted) {
    const auto chunk = static_cast<DWORD>(std::min(wanted, LargestCall));
    DWORD got = 0;
    if (!::ReadFile(file, room, chunk, &got, nullptr)) {
        return -1;
    }
    return got;
}

// 100-nanosecond steps from 1601 to 1970.
constexpr std::int64_t UnixEpochInFileTime = 116444736000000000LL;

std::int64_t NanosecondsSince1970(LARGE_INTEGER time) {
    return (time.QuadPart - UnixEpochInFileTime) * 100;
}

std::int64_t NanosecondsSince1970(FILETIME time) {
    LARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = static_cast<LONG>(time.dwHighDateTime);
    return NanosecondsSince1970(value);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

FileIdentity StampOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        return {};
    }
    FileIdentity identity;
    identity.known = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    identity.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    identity.modifiedNs = NanosecondsSince1970(info.ftLastWriteTime);
    // The change time also moves when the file is renamed or its attributes
    // change, as a POSIX ctime does.
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) {
        identity.changedNs = NanosecondsSince1970(basic.ChangeTime);
    }
    return identity;
}

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
    while (size > 0) {
        const auto chunk = static_cast<DWORD>(std::min(size, LargestCall));
        DWORD done = 0;
        if (!::WriteFile(file, data, chunk, &done, nullptr) || done == 0) {
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

bool FileExists(const std::string& path) {
    if (!UsablePath(path)) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || IsFolder(attributes)) {
        return false;
    }
    // A device (NUL, CON, COM1) answers to its name in every folder, and is
    // no file. Asking for no access at all is refused to no file for sharing.
    const WinHandle file(
        ::CreateFileA(path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    return file.Valid() && ::GetFileType(file.Get()) == FILE_TYPE_DISK;
}

bool PathExists(const std::string& path) {
    return UsablePath(path) && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
    return UsablePath(from) && UsablePath(to) &&
           ::CopyFileA(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE);
}

bool DeleteFileA(const std::string& path) {
    return UsablePath(path) && ::DeleteFileA(path.c_str());
}

bool MoveFileA(const std::string& from, const std::string& to) {
    // Windows' own never replaces what is at `to`.
    return UsablePath(from) && UsablePath(to) && ::MoveFileA(from.c_str(), to.c_str());
}

std::string ExtractFilePath(const std::string& path) {
    const auto end = path.find_last_of("\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

char PathDelim() {
    return '\\';
}

bool IsPathOfThisSystem(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
        return true;
    }
    // \\server\share\...: a server and a share, each named.
    if (path.size() < 2 || path[0] != '\\' || path[1] != '\\') {
        return false;
    }
    const auto shareStart = path.find('\\', 2);
    if (shareStart == std::string::npos || shareStart == 2) {
        return false;
    }
    const auto shareEnd = path.find('\\', shareStart + 1);
    return shareEnd != std::string::npos && shareEnd > shareStart + 1;
}

std::string FollowSymlinks(const std::string& path) {
    return path;
}

bool IsDanglingLink(const std::string&) {
    return false;
}

WholeFile ReadWholeFile(const std::string& path) {
    if (!UsablePath(path)) {
        throw EFOpenError(path);
    }
    // Others may read meanwhile, nobody may write.
    const WinHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // A device (CON, a pipe) is no file, and reading it could wait forever.
    LARGE_INTEGER size{};
    if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(file.Get(), &size)) {
        throw EFOpenError(path);
    }
    WholeFile whole;
    whole.identity = StampOf(file.Get());
    const bool complete = ReadToEnd(
        whole, static_cast<std::size_t>(size.QuadPart),
        [&file](char* room, std::size_t wanted) { return ReadSome(file.Get(), room, wanted); });
    if (!complete) {
        throw EFOpenError(path);
    }
    return whole;
}

bool ReadFileHead(const std::string& path, std::size_t wanted, std::uint64_t smallest,
                  FileHead& head) {
    if (!UsablePath(path)) {
        return false;
    }
    // A glance keeps nobody out, writers included.
    const WinHandle file(::CreateFileA(path.c_str(), GENERIC_READ, ShareAll, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(file.Get(), &size) || static_cast<std::uint64_t>(size.QuadPart) < smallest) {
        return false;
    }
    head.size = static_cast<std::uint64_t>(size.QuadPart);
    return ReadHead(head.bytes, wanted, [&file](char* room, std::size_t bytes) {
        return ReadSome(file.Get(), room, bytes);
    });
}

namespace {

// The hash of the open file's bytes from its start; false when a read fails.
bool HashOpenFile(HANDLE file, std::uint64_t& hash) {
    return HashToEnd(
        [file](char* room, std::size_t wanted) { return ReadSome(file, room, wanted); }, hash);
}

} // namespace

DiskState CompareWithDisk(const std::string& path, const FileIdentity& remembered) {
    if (!UsablePath(path)) {
        return DiskState::Missing;
    }
    // Asking for the attributes alone is never refused for sharing: a file
    // another program is writing still tells its stamp.
    const WinHandle file(::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? DiskState::Missing
                                                                              : DiskState::Changed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file.Get(), &info) && IsFolder(info.dwFileAttributes)) {
        return DiskState::Missing; // no file there: a write will say what is wrong
    }
    const FileIdentity now = StampOf(file.Get());
    if (remembered.known && now.known && now.SameStamp(remembered)) {
        return DiskState::Unchanged;
    }
    if (!remembered.known || !now.known || now.size != remembered.size) {
        return DiskState::Changed;
    }
    const WinHandle content(::CreateFileA(path.c_str(), GENERIC_READ, ShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    std::uint64_t hash = 0;
    return content.Valid() && HashOpenFile(content.Get(), hash) && hash == remembered.contentHash
               ? DiskState::Unchanged
               : DiskState::Changed;
}
