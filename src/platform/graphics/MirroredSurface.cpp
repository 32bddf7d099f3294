/*
 * Forwards each drawing call with the same arguments to main_ first and then to mirror_, so both
 * receive the same sequence. Neither surface is owned; both must outlive this object.
 */
#include "MirroredSurface.h"

void MirroredSurface::FillRect(const TRect& rect, TColor color) {
    main_.FillRect(rect, color);
    mirror_.FillRect(rect, color);
}

void MirroredSurface::FrameRect(const TRect& rect, TColor color) {
    main_.FrameRect(rect, color);
    mirror_.FrameRect(rect, color);
}

void MirroredSurface::TextOut(int x, int y, const std::string& text, const TFont& font,
                              TColor background) {
    main_.TextOut(x, y, text, font, background);
    mirror_.TextOut(x, y, text, font, background);
}

// One surface has to decide: layout computed from two different measurements could not place text
// alike on both.
TSize MirroredSurface::TextExtent(const std::string& text, const TFont& font) {
    return main_.TextExtent(text, font);
}

void MirroredSurface::Polyline(const std::vector<TPoint>& points, TColor color) {
    main_.Polyline(points, color);
    mirror_.Polyline(points, color);
}

void MirroredSurface::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                                TColor transparent, TColor brush) {
    main_.BrushCopy(dest, bitmap, source, transparent, brush);
    mirror_.BrushCopy(dest, bitmap, source, transparent, brush);
}

// The mirror's pixels may differ from main_'s, and a caller still gets a single answer.
TColor MirroredSurface::Pixel(int x, int y) {
    return main_.Pixel(x, y);
}

void MirroredSurface::SetPixel(int x, int y, TColor color) {
    main_.SetPixel(x, y, color);
    mirror_.SetPixel(x, y, color);
}
