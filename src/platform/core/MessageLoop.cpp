#include "MessageLoop.h"

namespace {
MessageLoopPoster poster = nullptr;
} // namespace

void PostToMessageLoop(std::function<void()> call) {
    if (poster) {
        poster(std::move(call));
    } else {
        call();
    }
}

void SetMessageLoopPoster(MessageLoopPoster newPoster) {
    poster = newPoster;
}
