// The folder's change notification, looked at by a timer of the message
// loop: no thread of our own.
#include "platform/core/WinTypes.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/FileWatcher.h"

#include <map>

namespace {

constexpr UINT LookEvery = 100; // ms

// Declared ahead because Impl::Stop needs it. A timer without a window passes only its id to Tick,
// so this map leads from the id to the watcher.
std::map<UINT_PTR, TFileWatcher::Impl*>& Timers();

} // namespace

struct TFileWatcher::Impl {
    TFileWatcher* owner = nullptr;
    HANDLE change = INVALID_HANDLE_VALUE;
    UINT_PTR timer = 0;
    int quietFor = -1; // ms since the last change heard; -1: none pending

    // Can be called in any state, also twice; a change still waiting to be reported is dropped.
    void Stop() {
        if (timer) {
            ::KillTimer(nullptr, timer);
            Timers().erase(timer);
            timer = 0;
        }
        if (change != INVALID_HANDLE_VALUE) {
            ::FindCloseChangeNotification(change);
            change = INVALID_HANDLE_VALUE;
        }
        quietFor = -1;
    }

    // Reports once things are quiet. If QuietMilliseconds were 300, the look that hears a change
    // would count 100, the next two 200 and 300, and the last would raise OnChange; another change
    // in between starts the count again.
    void Look() {
        while (change != INVALID_HANDLE_VALUE &&
               ::WaitForSingleObject(change, 0) == WAIT_OBJECT_0) {
            quietFor = 0;
            // Unless it is armed again the handle stays signaled, and the loop would not end.
            if (!::FindNextChangeNotification(change)) {
                break;
            }
        }
        if (quietFor < 0) {
            return;
        }
        quietFor += static_cast<int>(LookEvery);
        if (quietFor >= QuietMilliseconds) {
            quietFor = -1;
            Raise(owner->OnChange);
        }
    }
};

namespace {

std::map<UINT_PTR, TFileWatcher::Impl*>& Timers() {
    static std::map<UINT_PTR, TFileWatcher::Impl*> timers;
    return timers;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    // A tick already queued when its timer was killed finds no entry and does nothing.
    const auto found = Timers().find(id);
    if (found != Timers().end()) {
        found->second->Look();
    }
}

} // namespace

TFileWatcher::TFileWatcher() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

TFileWatcher::~TFileWatcher() {
    impl_->Stop();
}

void TFileWatcher::SetFile(const std::string& path) {
    impl_->Stop();
    path_ = path;
    if (path.empty()) {
        return;
    }
    // The separator stays: "C:\a.txt" gives "C:\", while "C:" alone would mean that drive's
    // current folder. A bare name gives ".". Any file changing in the folder counts, not just this
    // one.
    const std::size_t cut = path.find_last_of("\\\\/:");
    std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
    impl_->change = ::FindFirstChangeNotificationA(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    if (impl_->change == INVALID_HANDLE_VALUE) {
        return; // a folder gone: nothing to follow
    }
    impl_->timer = ::SetTimer(nullptr, 0, LookEvery, Tick);
    Timers()[impl_->timer] = impl_.get();
}
