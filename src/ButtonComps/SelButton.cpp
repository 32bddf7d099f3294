#include "SelButton.h"

#include "platform/graphics/Mouse.h"

TSelButton::TSelButton(QWidget* parent)
    : color_(clBtnFace), colorBorder_(clGray), colorOverCaption_(clBlack), colorOver_(10795396),
      colorDown_(10795396) {
    resize(105, 20);
    SetShowHint(true);
    Font().SetName("Arial");
    Font().SetColor(clGray);
    Font().SetSize(8);
    if (parent) {
        SetParent(parent);
    }
}

TSelButton::~TSelButton() = default;

void TSelButton::SetParent(QWidget* parent) {
    TGraphicControl::SetParent(parent);
    if (parent) {
        caption_ = Name;
    }
}

void TSelButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Paint();
}

void TSelButton::SetColor(TColor color) {
    color_ = color;
    Paint();
}

void TSelButton::SetColorBorder(TColor color) {
    colorBorder_ = color;
    Paint();
}

void TSelButton::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Paint();
}

void TSelButton::SetBorderWidth(std::int32_t borderWidth) {
    borderWidth_ = borderWidth;
    Paint();
}

TSize TSelButton::MeasureCaption() {
    return Canvas().TextExtent(caption_);
}

// Always (1, 1, W-1, H-1), whatever the outline's width.
void TSelButton::DrawFace(TColor face) {
    Canvas().Brush().Color = face;
    Canvas().FillRect(Rect(1, 1, Width() - 1, Height() - 1));
}

// Pressed moves it one pixel down and one towards the middle for a left or
// centred caption, one pixel left for a right-aligned one.
void TSelButton::DrawCaption(TSize caption, bool pressed) {
    const int w = Width();
    const int h = Height();
    const int tw = caption.cx;
    const int d = pressed ? 1 : 0;
    const int y = h / 2 - caption.cy / 2 + d;
    int x = 0;
    switch (alignment_) {
    case taLeftJustify:
        x = 5 + d;
        break;
    case taRightJustify:
        x = w - tw - 6 - d;
        break;
    case taCenter:
        x = w / 2 - tw / 2 + d;
        break;
    }
    Canvas().TextOut(x, y, caption_);
}

void TSelButton::DrawOutline() {
    Canvas().Brush().Color = colorBorder_;
    for (std::int32_t i = 0; i < borderWidth_; ++i) {
        Canvas().FrameRect(Rect(i, i, Width() - i, Height() - i));
    }
}

void TSelButton::Paint() {
    Canvas().Font().Assign(Font());
    DrawFace(color_);
    const TSize caption = MeasureCaption();
    Canvas().Font().SetColor(Font().Color());
    DrawCaption(caption, false);
    DrawOutline();
}

void TSelButton::DrawLeaveLook(TSize caption) {
    DrawFace(color_);
    Canvas().Font().SetColor(Font().Color());
    DrawCaption(caption, false);
    DrawOutline();
}

void TSelButton::DrawHoverLook(TSize caption) {
    DrawFace(colorOver_);
    Canvas().Font().SetColor(colorOverCaption_);
    DrawCaption(caption, false);
    DrawOutline();
}

// The text colour stays whatever the last look set.
void TSelButton::DrawPressedLook(TSize caption) {
    DrawFace(colorDown_);
    DrawCaption(caption, true);
    DrawOutline();
}

void TSelButton::Click() {
    TGraphicControl::Click();
    Paint();
    if (enabled_ && OnClick) {
        OnClick(this);
    }
}

void TSelButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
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

void TSelButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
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
        return;
    }
    DrawHoverLook(caption);
}

void TSelButton::CMMouseEnter() {
    const TSize caption = MeasureCaption();
    if (!enabled_) {
        return;
    }
    DrawHoverLook(caption);
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void TSelButton::CMMouseLeave() {
    DrawLeaveLook(MeasureCaption());
    if (enabled_ && OnMouseLeave) {
        OnMouseLeave(this);
    }
}
