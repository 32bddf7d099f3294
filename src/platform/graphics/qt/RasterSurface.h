#pragma once
// Draws into a QImage, pixel for pixel as the program expects of its screen.
//
// Coordinates are always the program's own pixels. An image whose device
// pixel ratio is not 1 holds the screen's pixels: each of the program's
// pixels covers the block of device pixels between its edges (DeviceEdge),
// so neighbouring fills tile with no gap, no overlap and no blend, and text
// is drawn at the device's full resolution.
#include "platform/graphics/DrawingSurface.h"

#include <QPoint>

class QFont;
class QImage;

// Where a logical edge falls among the device pixels of an image whose
// top-left pixel lies at `origin` on its window. The window's device pixels
// run from its own corner, an edge at e at qRound(e * ratio), so the image
// lines up with them and with its neighbours at any ratio.
double DeviceEdge(double edge, int origin, double ratio);

class RasterSurface final : public IDrawingSurface {
public:
    // `image` is not owned and may be replaced in place by its owner.
    explicit RasterSurface(QImage* image) : image_(image) {}

    // The image's place on its window (see DeviceEdge); (0, 0) by default.
    void SetOrigin(QPoint origin) { origin_ = origin; }

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color) override;
    void TextOut(int x, int y, const std::string& text, const TFont& font,
                 TColor background) override;
    TSize TextExtent(const std::string& text, const TFont& font) override;
    void Polyline(const std::vector<TPoint>& points, TColor color) override;
    // The source is stretched onto the destination's device pixels, nearest
    // pixel, never smoothed.
    void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                   TColor transparent, TColor brush) override;
    // The device pixel at the pixel's top-left corner. Outside the image: -1,
    // no colour.
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

private:
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    // The same, kept inside the image.
    int ClampedX(double x) const;
    int ClampedY(double y) const;
    void Cover(double left, double top, double right, double bottom, unsigned rgb);
    void Plot(int x, int y, unsigned rgb);

    QImage* image_;
    QPoint origin_;
};
