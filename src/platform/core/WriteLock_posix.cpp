#include "WriteLock.h"

#include "Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::string WriteLockPathOf(const std::string& path) {
    const std::string target = FollowSymlinks(path);
    return (target.empty() ? path : target) + ".lock";
}

bool FileWriteLock::Open() {
    // Read access is enough for flock: a lock file another user made (root
    // saving someone's book) still serves its owner.
    const int fd = ::open(lockPath_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return false;
    }
    handle_ = fd;
    // Made by root for a user's book: it becomes the book owner's.
    struct stat lock {};
    struct stat book {};
    const std::string target = lockPath_.substr(0, lockPath_.size() - 5);
    if (::geteuid() == 0 && ::fstat(fd, &lock) == 0 && lock.st_uid == 0 &&
        ::stat(target.c_str(), &book) == 0 && book.st_uid != 0) {
        if (::fchown(fd, book.st_uid, book.st_gid) != 0) {
            // It stays root's; read access still lets the owner lock it.
        }
    }
    return true;
}

FileWriteLock::State FileWriteLock::TryOnce() {
    for (;;) {
        if (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0) {
            return State::Held;
        }
        if (errno == EWOULDBLOCK) {
            return State::Busy;
        }
        if (errno != EINTR) {
            return State::Unlocked;
        }
    }
}

void FileWriteLock::Close() noexcept {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_)); // lets the lock go
        handle_ = -1;
    }
}
