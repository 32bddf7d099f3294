#pragma once
// Writers of one file take turns. From the moment a writer looks at the file
// on disk to the moment its new file is in place, it holds an exclusive lock
// on "<file>.lock" beside it: flock off Windows, LockFileEx on Windows. The
// lock belongs to the open lock file, so it goes with the process that held
// it, however that process ended; the lock file itself stays, empty.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// How long a writer waits for the one before it, by default.
inline constexpr std::chrono::milliseconds WriteLockPatience{5000};

class FileWriteLock {
public:
    enum class State {
        Held,
        Busy,     // another writer kept it for the whole wait
        Unlocked, // no lock file could be made here (a folder that cannot be
                  // written, a file system without locks): the write goes on
                  // alone and meets the folder's own error
    };

    // Takes the lock of `path`, trying again while another writer holds it,
    // for at most `patience`; `waiting` is called once, when it first has to
    // wait.
    FileWriteLock(const std::string& path, std::chrono::milliseconds patience,
                  const std::function<void()>& waiting = {});
    ~FileWriteLock(); // lets it go
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    State Result() const { return state_; }
    // The lock file, also when it could not be made.
    const std::string& LockPath() const { return lockPath_; }

private:
    // Each system's own: opens the lock file, then one try without waiting.
    bool Open();
    State TryOnce();
    void Close() noexcept;

    std::string lockPath_;
    std::intptr_t handle_ = -1; // a descriptor, or a HANDLE on Windows
    State state_ = State::Unlocked;
};

// The lock file of `path`: beside the file finally written (links followed).
std::string WriteLockPathOf(const std::string& path);
