/*
 * Draws the resting, hover and pressed looks of a push button straight onto its canvas. Each look
 * lays down the face, then the glyph and caption, then the outline; hover and pressed add a bevel
 * over that outline. The base class picks the look from mouse events and passes in the caption's
 * size, while Paint measures for itself. Brush and font colours carry over from one step to the
 * next, so the order of the calls matters.
 */
#include "EncartaButton.h"

namespace {

constexpr TColor BevelLight = 15594744; // red 248, green 244, blue 237
constexpr TColor BevelDark = 5197647;   // red 79, green 79, blue 79

} // namespace

TEncartaButton::TEncartaButton(TWinControl* parent)
    : THoverButton(/*colorBorder=*/8556441, /*colorOver=*/704216, /*colorDown=*/704216) {
    SetBounds(0, 0, 86, 22);
    SetShowHint(true);
    Font().SetName("Arial");
    Font().SetColor(clBlack);
    if (parent) {
        SetParent(parent);
    }
}

TEncartaButton::~TEncartaButton() = default;

void TEncartaButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (parent) {
        // Each attachment to a non-null parent replaces the current caption, so a caption of one's
        // own has to be written afterwards.
        StoreCaption("Encarta");
    }
}

void TEncartaButton::SetShowCaption(bool showCaption) {
    showCaption_ = showCaption;
    Paint();
}

void TEncartaButton::SetGlyph(const TBitmap* picture) {
    glyph_.Assign(picture);
    Invalidate();
}

// Offset 1 moves the content one pixel right and down (pressed).
void TEncartaButton::DrawContent(TSize caption, int offset) {
    const int w = Width();
    const int h = Height();
    const int tw = caption.cx;
    const int th = caption.cy;
    const int gw = glyph_.Width();
    const int gh = glyph_.Height();
    const int d = offset;
    // The glyph's top-left pixel names its see-through colour, read anew.
    const auto drawGlyph = [&](const TRect& into) {
        Canvas().BrushCopy(into, glyph_, Rect(0, 0, gw, gh), glyph_.Canvas().Pixels(0, 0));
    };
    if (glyph_.Empty()) {
        if (showCaption_) {
            Canvas().TextOut(w / 2 - tw / 2 + d, h / 2 - th / 2 + d, Caption());
        }
        return;
    }
    if (showCaption_) {
        // The pair is centred as one block. With a width of 86, a glyph of 16 and a caption of 40,
        // the glyph starts at 43 - 28 - 1 = 14 and fills up to 31, and the text starts at 43 - 12
        // + 4 = 35.
        const int gl = w / 2 - (gw + tw) / 2 - 1;
        const int gt = h / 2 - gh / 2;
        // One column wider than the glyph: it is stretched to fill it.
        drawGlyph(Rect(gl + d, gt + d, gl + gw + 1 + d, gt + gh + d));
        Canvas().TextOut(w / 2 + (gw - tw) / 2 + 4 + d, h / 2 - th / 2 + d, Caption());
        return;
    }
    const int gl = w / 2 - gw / 2;
    const int gt = h / 2 - gh / 2;
    drawGlyph(Rect(gl + d, gt + d, gl + gw + d, gt + gh + d));
}

void TEncartaButton::DrawOutline() {
    Canvas().Brush().Color = ColorBorder();
    Canvas().FrameRect(Rect(0, 0, Width(), Height()));
}

// Four lines over the outline, each stopping short of its second point.
void TEncartaButton::DrawBevel(Bevel bevel) {
    const int w = Width();
    const int h = Height();
    // At 86 by 22, left covers rows 20 to 1, top columns 0 to 84, right rows 0 to 21 and bottom
    // the whole last row, so light and dark lines share no pixel.
    const std::vector<TPoint> left{Point(0, h - 2), Point(0, 0)};
    const std::vector<TPoint> top{Point(0, 0), Point(w - 1, 0)};
    const std::vector<TPoint> right{Point(w - 1, 0), Point(w - 1, h)};
    const std::vector<TPoint> bottom{Point(w, h - 1), Point(-1, h - 1)};
    const auto line = [this](TColor color, const std::vector<TPoint>& points) {
        Canvas().Pen().Color = color;
        Canvas().Polyline(points);
    };
    if (bevel == Bevel::Raised) {
        line(BevelLight, left);
        line(BevelLight, top);
        line(BevelDark, right);
        line(BevelDark, bottom);
    } else {
        line(BevelLight, right);
        line(BevelLight, bottom);
        line(BevelDark, left);
        line(BevelDark, top);
    }
}

void TEncartaButton::Paint() {
    // The whole font is copied before measuring, since the caption is measured with the canvas's
    // font; the other looks set at most its colour.
    Canvas().Font().Assign(Font());
    DrawFace(Color());
    const TSize caption = MeasureCaption();
    Canvas().Font().SetColor(Font().Color());
    DrawContent(caption, 0);
    DrawOutline();
}

void TEncartaButton::DrawLeaveLook(TSize caption) {
    DrawFace(Color());
    Canvas().Font().SetColor(Font().Color());
    DrawContent(caption, 0);
    DrawOutline();
}

void TEncartaButton::DrawHoverLook(TSize caption) {
    DrawFace(ColorOver());
    Canvas().Font().SetColor(ColorOverCaption());
    DrawContent(caption, 0);
    DrawOutline();
    DrawBevel(Bevel::Raised);
}

// The text colour stays whatever the last look set.
void TEncartaButton::DrawPressedLook(TSize caption) {
    DrawFace(ColorDown());
    DrawContent(caption, 1);
    DrawOutline();
    DrawBevel(Bevel::Sunken);
}
