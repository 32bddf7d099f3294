#pragma once
// Work for later on the user-interface thread: once the events waiting now
// are handled (the window painted). The window library installs how; a
// program without windows (the command line) runs the work at once.
#include <functional>

void PostToMessageLoop(std::function<void()> call);

// How calls reach the message loop; nullptr: at once.
using MessageLoopPoster = void (*)(std::function<void()> call);
void SetMessageLoopPoster(MessageLoopPoster poster);
