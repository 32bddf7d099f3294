/*
 * Provides the single application object, made on first use, and the default error box. Guarded
 * leaves the catching to RunGuarded, which calls back into ShowException when no other handler is
 * set.
 */
#include "Application.h"

#include "EventGuard.h"
#include "Forms.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Services.h"

TApplication& Application() {
    static TApplication application;
    return application;
}

void Guarded(const std::function<void()>& handler) noexcept {
    RunGuarded(handler);
}

void ShowException(const std::exception& error) noexcept {
    try {
        MessageBoxA(Application().ActiveWindow(), ErrorBoxText(error.what()), Application().Title,
                    MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing left to show it with.
    }
}
