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
    const QRect bounds = window_->geometry();
    SetWindowPos(ToHwnd(window_), value ? HWND_TOPMOST() : HWND_NOTOPMOST(), bounds.x(), bounds.y(),
                 bounds.width(), bounds.height(), SWP_SHOWWINDOW);
}
