/*
 * Draws a bevelled push button by hand and passes mouse events on to its handlers. Paint draws the
 * raised look from the stored colours and caption, while MouseDown draws the pressed look straight
 * onto the canvas and records no pressed state. So whichever Paint comes next, from a release over
 * the button, a click, the pointer leaving or a setter, brings the raised look back.
 */
#include "AOLButton.h"

TAOLButton::TAOLButton(TWinControl* parent) : color_(10840372), raiseColor_(14131850) {
    SetBounds(0, 0, 89, 23);
    Font().SetName("Arial");
    Font().SetColor(clWhite);
    Font().SetSize(8);
    Font().SetStyle({fsBold});
    SetShowHint(true);
    if (parent) {
        SetParent(parent);
    }
}

TAOLButton::~TAOLButton() = default;

// A non-null parent resets the caption to "AoL", so a caption of one's own has to be set after the
// parent. A null parent leaves the caption as it was.
void TAOLButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (parent) {
        caption_ = "AoL";
    }
}

void TAOLButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    Paint();
}

void TAOLButton::SetColor(TColor color) {
    color_ = color;
    Paint();
}

void TAOLButton::SetRaiseColor(TColor color) {
    raiseColor_ = color;
    Paint();
}

void TAOLButton::DrawFrame() {
    Canvas().Brush().Color = clBlack;
    Canvas().FrameRect(Rect(0, 0, Width(), Height()));
}

void TAOLButton::Paint() {
    const int w = Width();
    const int h = Height();
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    canvas.Brush().Color = color_;
    canvas.FillRect(Rect(1, 1, w - 1, h - 1));
    canvas.Brush().Color = raiseColor_;
    canvas.FillRect(Rect(1, 1, 3, h - 1));
    canvas.FillRect(Rect(1, 1, w - 1, 3));
    // The dark edges are given right-to-left (and bottom-to-top): they land
    // one column and row further out than they read, over the frame's place.
    canvas.Brush().Color = clBlack;
    // At the default width of 89 this covers columns 87 and 88; DrawFrame, called last, then draws
    // the border over the outer one.
    canvas.FillRect(Rect(w - 1, 1, w - 3, h - 1));
    canvas.FillRect(Rect(w - 1, h - 1, 1, h - 3));
    const TSize caption = canvas.TextExtent(caption_);
    // Back to the face colour, or the caption's background would be filled with the edges' black.
    canvas.Brush().Color = color_;
    canvas.TextOut(w / 2 - caption.cx / 2, h / 2 - caption.cy / 2, caption_);
    DrawFrame();
}

void TAOLButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    const int w = Width();
    const int h = Height();
    TCanvas& canvas = Canvas();
    const TSize caption = canvas.TextExtent(caption_);
    if (Button != mbLeft || !enabled_) {
        return;
    }
    if (OnMouseDown) {
        OnMouseDown(this, Button, Shift, X, Y);
    }
    // Refilling the face wipes the bevel and the raised caption; the new caption goes 2 pixels
    // right and down, so the button seems to sink.
    canvas.Brush().Color = color_;
    canvas.FillRect(Rect(1, 1, w - 1, h - 1));
    canvas.Brush().Color = clBlack;
    canvas.FillRect(Rect(1, 1, w - 1, 2));
    canvas.Brush().Color = color_;
    canvas.TextOut(w / 2 - caption.cx / 2 + 2, h / 2 - caption.cy / 2 + 2, caption_);
    DrawFrame();
}

void TAOLButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !enabled_) {
        return;
    }
    if (OnMouseUp) {
        OnMouseUp(this, Button, Shift, X, Y);
    }
    // Off by one on purpose: the left and top edges count as off the button,
    // one past the right and bottom as on it.
    if (X > 0 && X <= Width() && Y > 0 && Y <= Height()) {
        // At width 89, a release at X = 89 repaints and one at X = 0 does not.
        Paint();
    }
}

void TAOLButton::Click() {
    TGraphicControl::Click();
    Paint();
    if (enabled_ && OnClick) {
        OnClick(this);
    }
}

void TAOLButton::CMMouseLeave() {
    Paint();
    if (enabled_ && OnMouseLeave) {
        OnMouseLeave(this);
    }
}
