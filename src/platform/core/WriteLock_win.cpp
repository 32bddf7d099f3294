/*
 * Supplies the Windows steps behind FileWriteLock: the constructor calls Open once, then TryOnce
 * until it stops answering Busy or patience runs out. All three steps share handle_, where -1, the
 * value of INVALID_HANDLE_VALUE, means nothing is open.
 */
#include "WriteLock.h"

#include "WinFile.h"

std::string WriteLockPathOf(const std::string& path) {
    return path + ".lock";
}

bool FileWriteLock::Open() {
    if (!UsablePath(lockPath_)) {
        return false;
    }
    // Others may open it to wait their turn; nobody may delete it meanwhile.
    const HANDLE file = ::CreateFileA(lockPath_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return true;
}

FileWriteLock::State FileWriteLock::TryOnce() {
    // Zeroed, it starts the locked range at offset 0; the range may reach past the end of an empty
    // file.
    OVERLAPPED from{};
    if (::LockFileEx(reinterpret_cast<HANDLE>(handle_),
                     LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &from)) {
        return State::Held;
    }
    // Only these two errors mean another holder, so only they are worth a retry.
    const DWORD error = ::GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? State::Busy
                                                                      : State::Unlocked;
}

void FileWriteLock::Close() noexcept {
    if (handle_ != -1) {
        // Closing the handle lets the lock go.
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = -1;
    }
}
