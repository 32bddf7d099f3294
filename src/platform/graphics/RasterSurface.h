#pragma once
// Draws into a QImage, pixel for pixel as the program expects of its screen.
#include "DrawingSurface.h"

class QFont;
class QImage;

class RasterSurface final : public IDrawingSurface {
public:
    // `image` is not owned and may be replaced in place by its owner.
    explicit RasterSurface(QImage* image) : image_(image) {}

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color) override;
    void TextOut(int x, int y, const std::string& text, const TFont& font,
                 TColor background) override;
    TSize TextExtent(const std::string& text, const TFont& font) override;
    void Polyline(const std::vector<TPoint>& points, TColor color) override;
    void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                   TColor transparent, TColor brush) override;
    // Outside the image: -1, no colour.
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

private:
    void Plot(int x, int y, unsigned rgb);
    void Line(TPoint from, TPoint to, unsigned rgb);

    QImage* image_;
};

// The Qt font a TFont stands for; its height is the pixel size.
QFont ToQFont(const TFont& font);
