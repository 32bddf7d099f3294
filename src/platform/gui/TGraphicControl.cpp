// What a windowless control does with the back end's notifications.
#include "TGraphicControl.h"

#include "EventGuard.h"
#include "platform/core/Exceptions.h"

// The control owns the surface, and the one set before is destroyed here.
void TGraphicControl::SetDrawingSurface(std::unique_ptr<IDrawingSurface> surface) {
    otherSurface_ = std::move(surface);
}

void TGraphicControl::MouseDown(TMouseButton, TShiftState, int, int) {
}

void TGraphicControl::MouseUp(TMouseButton, TShiftState, int, int) {
}

// An override that doesn't call this one silences OnMouseMove.
void TGraphicControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) {
        OnMouseMove(this, Shift, X, Y);
    }
}

void TGraphicControl::NotifyPaint() {
    RunGuarded([this] { Paint(); });
}

void TGraphicControl::NotifyMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    RunGuarded([&] { MouseDown(button, shift, x, y); });
}

void TGraphicControl::NotifyMouseUp(TMouseButton button, TShiftState shift, int x, int y,
                                    bool click) {
    // One notification: an error in Click ends it before MouseUp.
    RunGuarded([&] {
        // The caller decides whether the release is a click; without one, only MouseUp runs.
        if (click) {
            Click();
        }
        MouseUp(button, shift, x, y);
    });
}

void TGraphicControl::NotifyMouseMove(TShiftState shift, int x, int y) {
    RunGuarded([&] { MouseMove(shift, x, y); });
}

void TGraphicControl::NotifyPointerOver(bool over) {
    // Repeated reports of the same side are dropped, so enter and leave alternate. The flag starts
    // false, so a leave before the first enter does nothing.
    if (over == pointerInside_) {
        return;
    }
    // Recorded before the handler runs, so an error in it can't leave the flag on the old side.
    pointerInside_ = over;
    RunGuarded([this, over] {
        if (over) {
            CMMouseEnter();
        } else {
            CMMouseLeave();
        }
    });
}
