#pragma once
// The drawing surface as the program's controls use it. It keeps its font,
// brush and pen from one drawing to the next; every operation goes straight
// to its surface.
#include "DrawingSurface.h"
#include "TFont.h"

class TBitmap;

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
};

class TCanvas {
public:
    explicit TCanvas(IDrawingSurface* surface = nullptr) : surface_(surface) {}
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }

    // In the brush colour. A rectangle whose right lies left of its left
    // covers the columns right+1 to left (rows likewise).
    void FillRect(const TRect& rect);
    // One-pixel frame on the inside of `rect`, in the brush colour.
    void FrameRect(const TRect& rect);
    // In the font and its colour, on the brush colour.
    void TextOut(int x, int y, const std::string& text);
    TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    // In the pen colour; the last point of each segment is left undrawn.
    void Polyline(const std::vector<TPoint>& points);
    // Pixels of `color` in `source` show the brush colour.
    void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source, TColor color);
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

protected:
    // The surface to draw on now; may throw when there is none.
    virtual IDrawingSurface& Surface();
    // After every operation that drew something.
    virtual void Changed() {}

private:
    IDrawingSurface* surface_;
    TFont font_;
    TBrush brush_;
    TPen pen_;
};
