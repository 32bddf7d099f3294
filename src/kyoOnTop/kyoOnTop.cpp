#include "kyoOnTop.h"

#include "platform/core/Services.h"
#include "platform/gui/Hwnd.h"

#include <QWidget>

TkyoOnTop::TkyoOnTop(QWidget* owner) : window_(owner) {
}

void TkyoOnTop::SetOnTop(bool value) {
    onTop_ = value;
    if (IsDesigning() || !window_) {
        return;
    }
    window_->winId(); // the owner gets its native window now if it has none yet
    // The window's place is where its frame is, as the desktop records it.
    const QPoint place = window_->pos();
    Services().SetWindowPos(ToHwnd(window_), value ? HWND_TOPMOST : HWND_NOTOPMOST, place.x(),
                            place.y(), window_->width(), window_->height(), SWP_SHOWWINDOW);
}
