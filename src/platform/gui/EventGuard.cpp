/*
 * Runs callbacks so that their standard exceptions end in one replaceable handler, or in the
 * default error box while none is set.
 */
#include "EventGuard.h"

#include "Application.h"

#include <utility>

namespace {

TEventErrorHandler& Handler() {
    static TEventErrorHandler handler;
    return handler;
}

} // namespace

TEventErrorHandler SetEventErrorHandler(TEventErrorHandler handler) {
    // Hands back the previous handler so a caller can restore it; an empty one brings back the
    // error box.
    return std::exchange(Handler(), std::move(handler));
}

void RunGuarded(const std::function<void()>& notification) noexcept {
    try {
        notification();
    } catch (const std::exception& error) {
        // The handler may throw too, and nothing may leave a noexcept function.
        try {
            if (Handler()) {
                Handler()(error);
            } else {
                ShowException(error);
            }
        } catch (...) {
            // Nothing left to report it with.
        }
    }
}
