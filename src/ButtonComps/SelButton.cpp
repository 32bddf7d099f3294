/*
 * Draws a captioned button in looks that differ in face colour, text colour and caption position.
 * Each look fills the face, writes the caption and then draws the outline frames, so a wide border
 * covers whatever lies beneath it. Paint measures the caption itself, while the other looks
 * receive its size from the base class.
 */
#include "SelButton.h"

TSelButton::TSelButton(TWinControl* parent)
    : THoverButton(/*colorBorder=*/clGray, /*colorOver=*/10795396, /*colorDown=*/10795396) {
    SetBounds(0, 0, 105, 20);
    SetShowHint(true);
    Font().SetName("Arial");
    Font().SetColor(clGray);
    Font().SetSize(8);
    if (parent) {
        SetParent(parent);
    }
}

TSelButton::~TSelButton() = default;

void TSelButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (parent) {
        // Replaces the current caption at each attachment to a non-null parent; a null parent
        // leaves it alone.
        StoreCaption(Name);
    }
}

void TSelButton::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Paint();
}

void TSelButton::SetBorderWidth(std::int32_t borderWidth) {
    borderWidth_ = borderWidth;
    Paint();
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
        // With a width of 105 and a caption of 40, x is 59 at rest and 58 pressed, which leaves 6
        // pixels free on the right at rest.
        x = w - tw - 6 - d;
        break;
    case taCenter:
        x = w / 2 - tw / 2 + d;
        break;
    }
    Canvas().TextOut(x, y, Caption());
}

void TSelButton::DrawOutline() {
    Canvas().Brush().Color = ColorBorder();
    // A width of 3 draws frames at insets 0, 1 and 2; zero or a negative width draws none.
    for (std::int32_t i = 0; i < borderWidth_; ++i) {
        Canvas().FrameRect(Rect(i, i, Width() - i, Height() - i));
    }
}

void TSelButton::Paint() {
    Canvas().Font().Assign(Font());
    DrawFace(Color());
    const TSize caption = MeasureCaption();
    Canvas().Font().SetColor(Font().Color());
    DrawCaption(caption, false);
    DrawOutline();
}

void TSelButton::DrawLeaveLook(TSize caption) {
    DrawFace(Color());
    Canvas().Font().SetColor(Font().Color());
    DrawCaption(caption, false);
    DrawOutline();
}

void TSelButton::DrawHoverLook(TSize caption) {
    DrawFace(ColorOver());
    Canvas().Font().SetColor(ColorOverCaption());
    DrawCaption(caption, false);
    DrawOutline();
}

// The text colour stays whatever the last look set.
void TSelButton::DrawPressedLook(TSize caption) {
    DrawFace(ColorDown());
    DrawCaption(caption, true);
    DrawOutline();
}
