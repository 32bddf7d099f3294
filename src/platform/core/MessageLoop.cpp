/*
 * Hands work to the installed poster or idle runner, and runs it at once in the caller when
 * neither is set.
 */
#include "MessageLoop.h"

#include <utility>

namespace {
MessageLoopPoster poster = nullptr;
IdleRunner idleRunner = nullptr;
} // namespace

void PostToMessageLoop(std::function<void()> call) {
    if (poster) {
        poster(std::move(call));
    } else {
        call();
    }
}

void RunWhenIdle(std::function<bool()> slice) {
    if (idleRunner) {
        idleRunner(std::move(slice));
    } else if (poster) {
        poster([slice = std::move(slice)]() mutable {
            // An unfinished slice is posted again, not looped, so that events already waiting get
            // their turn.
            if (!slice()) {
                RunWhenIdle(std::move(slice));
            }
        });
    } else {
        while (!slice()) {
        }
    }
}

void SetMessageLoopPoster(MessageLoopPoster newPoster) {
    poster = newPoster;
}

void SetIdleRunner(IdleRunner runner) {
    idleRunner = runner;
}
