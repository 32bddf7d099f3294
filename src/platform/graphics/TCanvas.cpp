/*
 * Hands each drawing call to the current surface with the kept brush, pen or font, then reports it
 * through Changed. Surface() is asked anew on each call and may throw, in which case nothing is
 * drawn and Changed is not reached. Measuring and reading a pixel do not report a change.
 */
#include "TCanvas.h"

#include "platform/core/Exceptions.h"

#include <utility>

namespace {

// Turned-over sides cover from the smaller side + 1 up to the larger one.
void Normalise(int& low, int& high) {
    // Left 10, Right 4 becomes Left 5, Right 11, which covers columns 5 to 10.
    if (high < low) {
        std::swap(low, high);
        ++low;
        ++high;
    }
}

TRect Normalised(TRect rect) {
    Normalise(rect.Left, rect.Right);
    Normalise(rect.Top, rect.Bottom);
    return rect;
}

} // namespace

IDrawingSurface& TCanvas::Surface() {
    if (!surface_) {
        throw EPlatformError("Canvas does not allow drawing");
    }
    return *surface_;
}

void TCanvas::FillRect(const TRect& rect) {
    Surface().FillRect(Normalised(rect), brush_.Color);
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Surface().FrameRect(Normalised(rect), brush_.Color);
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Surface().TextOut(x, y, text, font_, brush_.Color);
    Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
    return Surface().TextExtent(text, font_);
}

int TCanvas::TextWidth(const std::string& text) {
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(const std::string& text) {
    return TextExtent(text).cy;
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Surface().Polyline(points, pen_.Color);
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                        TColor color) {
    // Only the destination has its sides put in order; the source rectangle goes to the surface as
    // given.
    Surface().BrushCopy(Normalised(dest), bitmap, source, color, brush_.Color);
    Changed();
}

TColor TCanvas::Pixels(int x, int y) {
    return Surface().Pixel(x, y);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Surface().SetPixel(x, y, color);
    Changed();
}
