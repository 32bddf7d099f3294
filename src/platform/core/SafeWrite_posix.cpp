#include "SafeWriteParts.h"

#include "Exceptions.h"
#include "Files.h"
#include "PosixFile.h"

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

bool WriteToFile(std::intptr_t file, std::string_view bytes) {
    return WriteAll(static_cast<int>(file), bytes.data(), bytes.size());
}

namespace {

std::string NameOf(const std::string& path) {
    return path.substr(ExtractFilePath(path).size());
}

std::string TemporaryPath(const std::string& target) {
    return ExtractFilePath(target) + TemporaryName(NameOf(target), static_cast<long>(::getpid()));
}

struct Temporary {
    FileDescriptor file;
    std::string path;
};

// A new temporary file beside `target`, created exclusively.
Temporary CreateTemporaryBeside(const std::string& target, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = TemporaryPath(target);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            // Held until the file is renamed: a clean-up that finds it locked
            // leaves it alone, whatever its process id says.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return {FileDescriptor(fd), std::move(path)};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// A large backup is not thrown away when the next save replaces it: it is
// kept as the spare room of the save after, which writes its new file over
// those blocks. The file system then neither frees one book's blocks nor
// finds as many fresh ones at each save (freeing 100 MB costs tens of ms on
// a disk mounted with discard, as much as the rest of the save's flush).
// The spare holds the book as it was two saves ago until the next save
// takes it; a small backup is simply replaced.
constexpr off_t SpareFrom = off_t{1} << 20;

std::string SparePathOf(const std::string& target) {
    return ExtractFilePath(target) + "." + NameOf(target) + ".old";
}

// The spare room under a new temporary name, open for writing from its
// start; no file when there is none fit to take (not a plain file, another
// name for it elsewhere, someone else's).
Temporary TakeSpare(const std::string& target, const struct stat& old) {
    const std::string spare = SparePathOf(target);
    struct stat info {};
    if (::lstat(spare.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        (info.st_uid != ::geteuid() && info.st_uid != old.st_uid)) {
        return {};
    }
    std::string path = TemporaryPath(target);
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        return {};
    }
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!file.Valid() || ::fstat(file.Get(), &opened) != 0 || opened.st_ino != info.st_ino ||
        opened.st_dev != info.st_dev || opened.st_nlink != 1) {
        // Not the file looked at a moment ago: it goes back untouched.
        ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, spare.c_str(), RENAME_NOREPLACE);
        return {};
    }
    ::flock(file.Get(), LOCK_EX | LOCK_NB); // as a new temporary file is
    return {std::move(file), std::move(path)};
}

// Removes the temporary file on every way out but success.
class TemporaryGuard {
public:
    explicit TemporaryGuard(const std::string& path) : path_(path) {}
    ~TemporaryGuard() {
        if (armed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryGuard(const TemporaryGuard&) = delete;
    TemporaryGuard& operator=(const TemporaryGuard&) = delete;
    void Disarm() { armed_ = false; }

private:
    const std::string& path_;
    bool armed_ = true;
};

// The new file takes the old one's owner, group and mode. Only root may give
// a file away; anyone may keep a group they belong to. The owner goes first:
// changing it clears the set-id bits.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither: the file stays ours, as any new file would be.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        // It keeps the private mode it was created with.
    }
}

void SyncFolderOf(const std::string& file) {
    const std::string folder = ExtractFilePath(file);
    const FileDescriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) {
        // The new file is already whole on disk; this only makes the rename
        // durable, so a failure here is not worth an error.
        ::fsync(dir.Get());
    }
}

// Copies the open file `from` into `to`; false on any failure.
bool CopyInto(int from, int to) {
    constexpr std::size_t ChunkSize = std::size_t{1} << 20;
    const auto chunk = std::make_unique_for_overwrite<char[]>(ChunkSize);
    for (;;) {
        const ssize_t got = ::read(from, chunk.get(), ChunkSize);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return ::fsync(to) == 0;
        }
        if (!WriteAll(to, chunk.get(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

// The file about to be replaced becomes the backup: a second name for it
// where the file system allows (no bytes copied), a copy elsewhere, renamed
// over the old backup so that there is always one whole backup. False when
// it cannot be made.
bool MakeBackup(const std::string& target, const struct stat& old, const std::string& backup) {
    const std::string temporary = TemporaryPath(backup);
    if (::link(target.c_str(), temporary.c_str()) != 0) {
        const FileDescriptor from(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        Temporary copy = CreateTemporaryBeside(backup, 0600);
        TemporaryGuard guard(copy.path);
        if (!from.Valid() || !copy.file.Valid() || !CopyInto(from.Get(), copy.file.Get())) {
            return false;
        }
        KeepOwnerAndMode(copy.file.Get(), old);
        if (::rename(copy.path.c_str(), backup.c_str()) != 0) {
            return false;
        }
        guard.Disarm();
        return true;
    }
    // A large old backup trades places with the new one and becomes the
    // spare room; there is a whole backup at every moment.
    struct stat previous {};
    if (::lstat(backup.c_str(), &previous) == 0 && S_ISREG(previous.st_mode) &&
        previous.st_nlink == 1 && previous.st_size >= SpareFrom &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, backup.c_str(), RENAME_EXCHANGE) ==
            0) {
        if (::rename(temporary.c_str(), SparePathOf(target).c_str()) != 0) {
            ::unlink(temporary.c_str());
        }
        return true;
    }
    const bool renamed = ::rename(temporary.c_str(), backup.c_str()) == 0;
    // When the backup already was this very file, rename leaves both names.
    ::unlink(temporary.c_str());
    return renamed;
}

bool ProcessAlive(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

std::string BackupPathOf(const std::string& path) {
    const std::string target = FollowSymlinks(path);
    return (target.empty() ? path : target) + ".bak";
}

FileIdentity ReplaceFileContents(const std::string& path,
                                 const std::function<void(FileSink&)>& produce,
                                 const ReplaceOptions& options) {
    if (path.empty()) {
        throw EFCreateError(path);
    }
    const std::string target = FollowSymlinks(path);
    if (target.empty()) {
        throw EFCreateError(path);
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // Only a file is replaced, and a file the user made read-only stays as
    // it is, as it would if it were written in place.
    if (exists &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
        throw EFCreateError(path);
    }
    // Private until it has the old file's owner and mode; a new file gets
    // the usual mode.
    Temporary temporary;
    if (exists && options.keepBackup) {
        temporary = TakeSpare(target, old);
    }
    const bool overSpare = temporary.file.Valid();
    if (!overSpare) {
        temporary = CreateTemporaryBeside(target, exists ? 0600 : 0666);
    }
    if (!temporary.file.Valid()) {
        throw EFCreateError(path);
    }
    TemporaryGuard guard(temporary.path);
    const int fd = temporary.file.Get();
    if (exists) {
        KeepOwnerAndMode(fd, old);
    }

    FileSinkOwner owner(fd, options.hashContent);
    produce(owner.sink);
    owner.Flush();
    if (overSpare) { // the spare's bytes past the new end go
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd, end) != 0) {
            throw EWriteError();
        }
    }
    if (::fsync(fd) != 0) {
        throw EWriteError();
    }
    if (exists && options.keepBackup) {
        const std::string backup = BackupPathOf(path);
        if (!MakeBackup(target, old, backup)) {
            // The book itself still goes to disk: only its backup is missing.
            const EFCreateError failure(backup);
            if (!options.backupFailure) {
                throw failure;
            }
            *options.backupFailure = failure.what();
        }
    }
    if (::rename(temporary.path.c_str(), target.c_str()) != 0) {
        throw EFCreateError(path);
    }
    guard.Disarm();

    struct stat now {};
    FileIdentity identity;
    if (::fstat(fd, &now) == 0) {
        identity = StampOf(now);
        identity.contentHash = owner.Hash();
        identity.known = options.hashContent;
    }
    SyncFolderOf(target);
    return identity;
}

int RemoveDeadWritersTemporaries(const std::string& path) {
    const std::string target = path.empty() ? std::string() : FollowSymlinks(path);
    if (target.empty()) {
        return 0;
    }
    const std::string folder = ExtractFilePath(target);
    const std::string name = NameOf(target);
    const std::string backupName = name + ".bak";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return 0;
    }
    struct stat targetInfo {};
    const bool targetExists = ::stat(target.c_str(), &targetInfo) == 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* entryName = entry->d_name;
        long pid = 0;
        if (!IsWriterTemporaryName(entryName, name, pid) &&
            !IsWriterTemporaryName(entryName, backupName, pid)) {
            continue;
        }
        if (pid == static_cast<long>(::getpid()) || ProcessAlive(pid)) {
            continue;
        }
        // Only a plain file of ours, or of the target's owner (root saving a
        // user's file gives its temporary file to that user).
        struct stat info {};
        if (::fstatat(dirFd, entryName, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) ||
            (info.st_uid != ::geteuid() && !(targetExists && info.st_uid == targetInfo.st_uid))) {
            continue;
        }
        const FileDescriptor file(
            ::openat(dirFd, entryName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!file.Valid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 ||
            ::fstat(file.Get(), &opened) != 0 || opened.st_ino != info.st_ino ||
            opened.st_dev != info.st_dev) {
            continue;
        }
        if (::unlinkat(dirFd, entryName, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}
