/*
 * Turns mouse events into looks and user events for the buttons built on it. A press or release
 * goes to the base class first, then is ignored unless it is the left button on an enabled
 * control. For these two the handler runs before the look is drawn, while on entering and leaving
 * the look comes first. Some property writes call Paint directly, so they show the resting look
 * even under the pointer.
 */
#include "HoverButton.h"

#include "platform/gui/Mouse.h"

THoverButton::THoverButton(TColor colorBorder, TColor colorOver, TColor colorDown)
    : colorBorder_(colorBorder), colorOver_(colorOver), colorDown_(colorDown) {
}

THoverButton::~THoverButton() = default;

void THoverButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Paint();
}

void THoverButton::SetColor(TColor color) {
    color_ = color;
    Paint();
}

void THoverButton::SetColorBorder(TColor color) {
    colorBorder_ = color;
    Paint();
}

TSize THoverButton::MeasureCaption() {
    return Canvas().TextExtent(caption_);
}

void THoverButton::DrawFace(TColor face) {
    Canvas().Brush().Color = face;
    Canvas().FillRect(Rect(1, 1, Width() - 1, Height() - 1));
}

void THoverButton::Click() {
    TGraphicControl::Click();
    // The resting look is drawn before the handler runs, and for a disabled button too.
    Paint();
    if (enabled_ && OnClick) {
        OnClick(this);
    }
}

// The caption is measured before OnMouseDown: the pressed look places the
// caption by its size then, even if the handler changes it.
void THoverButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    const TSize caption = MeasureCaption();
    if (Button != mbLeft || !enabled_) {
        return;
    }
    if (OnMouseDown) {
        OnMouseDown(this, Button, Shift, X, Y);
    }
    DrawPressedLook(caption);
}

void THoverButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    const TSize caption = MeasureCaption();
    if (Button != mbLeft || !enabled_) {
        return;
    }
    if (OnMouseUp) {
        OnMouseUp(this, Button, Shift, X, Y);
    }
    // Only when the pointer is still over this button and nothing covers it.
    if (FindDragTarget(GetCursorPos(), true) != this) {
        // A release elsewhere leaves the look as it is.
        return;
    }
    DrawHoverLook(caption);
}

void THoverButton::CMMouseEnter() {
    const TSize caption = MeasureCaption();
    if (!enabled_) {
        return;
    }
    DrawHoverLook(caption);
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void THoverButton::CMMouseLeave() {
    // Drawn even when disabled, so a button disabled under the pointer still loses its hover look.
    DrawLeaveLook(MeasureCaption());
    if (enabled_ && OnMouseLeave) {
        OnMouseLeave(this);
    }
}
