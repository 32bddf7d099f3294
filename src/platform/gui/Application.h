#pragma once
// The application object as the program sees it: its title (the caption of
// the default error box) and its main window.
#include <exception>
#include <functional>
#include <string>

class QWidget;

struct TApplication {
    std::string Title;
    QWidget* MainForm = nullptr;
};

TApplication& Application();

// The default error box: the message (with a full stop when it ends in a
// character after '.'), captioned with the application title, error icon, OK.
void ShowException(const std::exception& error) noexcept;

// Runs an event handler; whatever the platform throws is shown in the default
// error box and the event ends there. Nothing throws through the event loop.
// The program's own controls guard their notifications the same way: the
// application makes the default error box their error handler.
void Guarded(const std::function<void()>& handler) noexcept;

// Wraps a handler for connecting to a Qt signal.
template <class Handler> auto GuardedSlot(Handler handler) {
    return [handler](auto&&...) { Guarded(handler); };
}
