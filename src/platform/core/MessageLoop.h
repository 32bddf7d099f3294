#pragma once
// Work for later on the user-interface thread: once the events waiting now
// are handled (the window painted). The window library installs how; a
// program without windows (the command line) runs the work at once.
#include <functional>

void PostToMessageLoop(std::function<void()> call);

// Long work in slices while the message loop has nothing else to do: `slice`
// is called again and again, between the window's events, until it answers
// true. Without a message loop the slices run at once, one after another.
void RunWhenIdle(std::function<bool()> slice);

// How calls reach the message loop; nullptr: at once.
using MessageLoopPoster = void (*)(std::function<void()> call);
void SetMessageLoopPoster(MessageLoopPoster poster);

// How slices reach an idle message loop; nullptr: each slice posted in turn.
using IdleRunner = void (*)(std::function<bool()> slice);
void SetIdleRunner(IdleRunner runner);
