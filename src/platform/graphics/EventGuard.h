#pragma once
// A control's notifications run guarded: whatever an event handler throws
// ends that notification and goes to the error handler, never through Qt's
// event loop.
#include <exception>
#include <functional>

using TEventErrorHandler = std::function<void(const std::exception&)>;

// Installs the handler (the application's default error box) and returns the
// one it replaces. Without one, the error goes to a plain error message box.
TEventErrorHandler SetEventErrorHandler(TEventErrorHandler handler);

void RunGuarded(const std::function<void()>& notification) noexcept;
