#pragma once
// What a canvas draws on. Rectangles arrive normalised (Left <= Right,
// Top <= Bottom); whatever falls outside the surface is clipped.
#include "TColor.h"
#include "Types.h"

#include <string>
#include <vector>

class TBitmap;
class TFont;

class IDrawingSurface {
public:
    virtual ~IDrawingSurface() = default;

    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // One-pixel frame on the inside of `rect`.
    virtual void FrameRect(const TRect& rect, TColor color) = 0;
    // `text` (Windows-1252) with its top-left corner at (x, y), its cell
    // filled with `background` first.
    virtual void TextOut(int x, int y, const std::string& text, const TFont& font,
                         TColor background) = 0;
    virtual TSize TextExtent(const std::string& text, const TFont& font) = 0;
    // One-pixel lines through the points; the last point is not drawn.
    virtual void Polyline(const std::vector<TPoint>& points, TColor color) = 0;
    // `source` of `bitmap` stretched into `dest`; pixels of `transparent` in
    // the source show `brush` instead.
    virtual void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                           TColor transparent, TColor brush) = 0;
    virtual TColor Pixel(int x, int y) = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;
};
