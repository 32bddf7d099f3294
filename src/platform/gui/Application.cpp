#include "Application.h"

#include "Hwnd.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Services.h"
#include "platform/graphics/EventGuard.h"

#include <QApplication>
#include <QWidget>

TApplication& Application() {
    static TApplication application = [] {
        SetEventErrorHandler([](const std::exception& error) { ShowException(error); });
        return TApplication{};
    }();
    return application;
}

void Guarded(const std::function<void()>& handler) noexcept {
    Application(); // the default error box is the handler from here on
    RunGuarded(handler);
}

void ShowException(const std::exception& error) noexcept {
    try {
        QWidget* owner = QApplication::activeWindow();
        if (!owner) {
            owner = Application().MainForm;
        }
        MessageBoxA(ToHwnd(owner), ErrorBoxText(error.what()), Application().Title,
                    MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing left to show it with.
    }
}
