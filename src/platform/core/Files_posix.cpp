#include "Files.h"

#include "Exceptions.h"
#include "MappedFile.h"
#include "PosixFile.h"
#include "WholeFileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
    const auto options =
        failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    try {
        std::error_code ec;
        return fs::copy_file(from, to, options, ec) && !ec;
    } catch (...) {
        // Only allocation can throw here; the caller expects a plain yes or no.
        return false;
    }
}

bool DeleteFileA(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool MoveFileA(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // The file system cannot rename without replacing: a hard link cannot
    // replace either, so link then unlink keeps the same promise.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

std::string ExtractFilePath(const std::string& path) {
    const auto slash = path.rfind(PathDelim());
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

char PathDelim() {
    return '/';
}

bool IsPathOfThisSystem(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

std::string FollowSymlinks(const std::string& path) {
    constexpr int MaxLinks = 40; // as the kernel allows
    std::string current = path;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256), '\0');
        for (;;) {
            const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
            if (length < 0) {
                return current;
            }
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            target.resize(target.size() * 2);
        }
        current =
            !target.empty() && target.front() == '/' ? target : ExtractFilePath(current) + target;
    }
    return {};
}

bool IsDanglingLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
           ::stat(path.c_str(), &info) != 0;
}

namespace {

// Reads at most `wanted` bytes: how many, 0 at the end, < 0 on failure.
ssize_t ReadSome(int fd, char* room, std::size_t wanted) {
    ssize_t got;
    do {
        got = ::read(fd, room, wanted);
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace

WholeFile ReadWholeFile(const std::string& path) {
    // O_NONBLOCK so that a pipe at the path cannot hang us before the check.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw EFOpenError(path);
    }
    // The stamp from before the read: a write during the read changes the
    // file's times after it, so the next comparison looks at the content.
    WholeFile whole;
    whole.identity = StampOf(info);
    // A large book is mapped, not copied (see MappedFile.h).
    if (static_cast<std::size_t>(info.st_size) >= MappedFileThreshold &&
        MapLeasedFile(file.Get(), whole)) {
        return whole;
    }
    const bool complete = ReadToEnd(
        whole, static_cast<std::size_t>(info.st_size),
        [&file](char* room, std::size_t wanted) { return ReadSome(file.Get(), room, wanted); });
    if (!complete) {
        throw EFOpenError(path);
    }
    return whole;
}

bool ReadFileHead(const std::string& path, std::size_t wanted, std::uint64_t smallest,
                  FileHead& head) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) < smallest) {
        return false;
    }
    head.size = static_cast<std::uint64_t>(info.st_size);
    return ReadHead(head.bytes, wanted, [&file](char* room, std::size_t size) {
        return ReadSome(file.Get(), room, size);
    });
}

namespace {

// The hash of the open file's bytes from its start; false when a read fails.
bool HashOpenFile(int fd, std::uint64_t& hash) {
    return HashToEnd([fd](char* room, std::size_t wanted) { return ReadSome(fd, room, wanted); },
                     hash);
}

} // namespace

DiskState CompareWithDisk(const std::string& path, const FileIdentity& remembered) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? DiskState::Missing : DiskState::Changed;
    }
    if (!S_ISREG(info.st_mode)) {
        return DiskState::Missing; // no file there: a write will say what is wrong
    }
    const FileIdentity now = StampOf(info);
    if (remembered.known && now.SameStamp(remembered)) {
        return DiskState::Unchanged;
    }
    if (!remembered.known || now.size != remembered.size) {
        return DiskState::Changed;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::uint64_t hash = 0;
    return file.Valid() && HashOpenFile(file.Get(), hash) && hash == remembered.contentHash
               ? DiskState::Unchanged
               : DiskState::Changed;
}
