// The wait for a write lock, the same on every system.
#include "WriteLock.h"

#include <algorithm>
#include <thread>

FileWriteLock::FileWriteLock(const std::string& path, std::chrono::milliseconds patience,
                             const std::function<void()>& waiting)
    : lockPath_(path.empty() ? std::string() : WriteLockPathOf(path)) {
    // No file named, nothing to lock: the write fails on its own.
    if (lockPath_.empty() || !Open()) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    // Another writer holds it for one save: a few milliseconds, seldom more.
    // Short naps at first, longer ones when it takes longer.
    auto nap = std::chrono::milliseconds(1);
    bool waited = false;
    for (;;) {
        state_ = TryOnce();
        if (state_ != State::Busy) {
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            break;
        }
        if (!waited) {
            waited = true;
            if (waiting) {
                waiting();
            }
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(nap, deadline - now));
        nap = std::min(nap * 2, std::chrono::milliseconds(50));
    }
    if (state_ != State::Held) {
        Close();
    }
}

FileWriteLock::~FileWriteLock() {
    Close();
}
