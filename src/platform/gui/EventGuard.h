#pragma once
// The controls' notifications run guarded: whatever an event handler throws
// ends that notification and goes to the error handler, never through the
// message loop.
#include <exception>
#include <functional>

using TEventErrorHandler = std::function<void(const std::exception&)>;

// Installs a handler in place of the default error box (tests collect the
// errors) and returns the one it replaces; an empty one puts the box back.
TEventErrorHandler SetEventErrorHandler(TEventErrorHandler handler);

void RunGuarded(const std::function<void()>& notification) noexcept;

// Raises an event, if set, guarded.
template <typename Event, typename... Args> void Raise(const Event& event, Args&&... args) {
    if (event) {
        RunGuarded([&] { event(std::forward<Args>(args)...); });
    }
}
