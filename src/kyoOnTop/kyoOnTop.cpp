#include "kyoOnTop.h"

#include "platform/core/Services.h"
#include "platform/gui/Forms.h"

TkyoOnTop::TkyoOnTop(TForm* owner) : window_(owner) {
}

void TkyoOnTop::SetOnTop(bool value) {
    onTop_ = value;
    if (IsDesigning() || !window_) {
        return;
    }
    // The window first: made now, it gets its frame, which is where its place
    // is read, as the desktop records it.
    const HWND window = window_->Handle();
    Services().SetWindowPos(window, value ? HWND_TOPMOST : HWND_NOTOPMOST, window_->Left(),
                            window_->Top(), window_->Width(), window_->Height(), SWP_SHOWWINDOW);
}
