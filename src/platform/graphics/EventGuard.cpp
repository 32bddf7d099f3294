/*
 * Runs a notification and turns a std::exception it throws into one report, through the installed
 * handler or, without one, a message box. The handler is shared by the whole program.
 */
#include "EventGuard.h"

#include "platform/core/Ansi.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Services.h"

#include <QGuiApplication>
#include <utility>

namespace {

void ShowPlainError(const std::exception& error) {
    const QString title = QGuiApplication::applicationDisplayName();
    MessageBoxA(nullptr, ErrorBoxText(error.what()),
                Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(title.utf16()),
                                                static_cast<size_t>(title.size()))),
                MB_OK | MB_ICONERROR);
}

// A function's static is built on first use, so a handler can be installed even during static
// initialisation.
TEventErrorHandler& Handler() {
    static TEventErrorHandler handler;
    return handler;
}

} // namespace

TEventErrorHandler SetEventErrorHandler(TEventErrorHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void RunGuarded(const std::function<void()>& notification) noexcept {
    try {
        notification();
    } catch (const std::exception& error) {
        // The function is noexcept: an exception leaving the handler or the box would end the
        // program.
        try {
            if (Handler()) {
                Handler()(error);
            } else {
                ShowPlainError(error);
            }
        } catch (...) {
            // Nothing left to report it with.
        }
    }
}
