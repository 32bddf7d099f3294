#pragma once
// Draws into a DIB, pixel for pixel as the program expects of its screen.
//
// Coordinates are the program's own pixels. At a ratio other than 1 the
// image holds the screen's pixels: each of the program's pixels covers the
// block of device pixels between its edges (DeviceEdge), and text is drawn
// with the font at the screen's size.
#include "Gdi.h"
#include "platform/graphics/DrawingSurface.h"

class GdiSurface final : public IDrawingSurface {
public:
    // `image` is not owned and may be made anew in place by its owner.
    explicit GdiSurface(DibImage* image, double ratio = 1.0) : image_(image), ratio_(ratio) {}

    void SetRatio(double ratio, POINT origin) {
        ratio_ = ratio;
        origin_ = origin;
    }

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color) override;
    void TextOut(int x, int y, const std::string& text, const TFont& font,
                 TColor background) override;
    TSize TextExtent(const std::string& text, const TFont& font) override;
    void Polyline(const std::vector<TPoint>& points, TColor color) override;
    // Nearest pixel, never smoothed.
    void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                   TColor transparent, TColor brush) override;
    // Outside the image: -1, no colour.
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

private:
    int DeviceX(int x) const { return DeviceEdge(x, origin_.x, ratio_); }
    int DeviceY(int y) const { return DeviceEdge(y, origin_.y, ratio_); }
    void Cover(int left, int top, int right, int bottom, std::uint32_t pixel);
    void Plot(int x, int y, std::uint32_t pixel);

    DibImage* image_;
    double ratio_;
    POINT origin_{0, 0};
};
