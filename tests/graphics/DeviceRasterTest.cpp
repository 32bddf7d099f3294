// The canvas on an image at a screen's resolution: each of the program's
// pixels covers whole device pixels, on the window's device grid.
#include "DeviceGrid.h"
#include "PixelPicture.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/qt/QtImage.h"
#include "platform/graphics/qt/RasterSurface.h"

#include <QImage>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Magenta = 0xFF00FF;

struct Grid {
    double ratio;
    QPoint origin;
    friend void PrintTo(const Grid& g, std::ostream* os) {
        *os << g.ratio << "x at " << g.origin.x() << "," << g.origin.y();
    }
};

// An image of `width` x `height` logical pixels at the grid's resolution, and
// a canvas drawing on it.
struct DeviceCanvas {
    DeviceCanvas(int width, int height, const Grid& grid)
        : image(DeviceEdgeOf(width, grid.origin.x(), grid.ratio),
                DeviceEdgeOf(height, grid.origin.y(), grid.ratio),
                QImage::Format_ARGB32_Premultiplied) {
        image.setDevicePixelRatio(grid.ratio);
        image.fill(Qt::transparent);
        surface.SetOrigin(grid.origin);
    }
    QImage image;
    RasterSurface surface{&image};
    TCanvas canvas{&surface};
};

// Fills side by side, a frame, lines, single pixels and a turned-over fill.
void DrawShapes(TCanvas& canvas, int width, int height) {
    canvas.Brush().Color = clWhite;
    canvas.FillRect(Rect(0, 0, width, height));
    for (int x = 0; x < width; ++x) {
        canvas.Brush().Color = x % 2 ? Red : Green;
        canvas.FillRect(Rect(x, 0, x + 1, 2));
    }
    for (int y = 2; y < height; ++y) {
        canvas.Brush().Color = y % 2 ? Red : Green;
        canvas.FillRect(Rect(0, y, 2, y + 1));
    }
    canvas.Brush().Color = Blue;
    canvas.FrameRect(Rect(3, 3, 10, 8));
    canvas.FillRect(Rect(13, 3, 11, 6));
    canvas.Pen().Color = Yellow;
    canvas.Polyline({{4, 7}, {9, 3}, {9, 6}});
    canvas.SetPixels(12, 7, Magenta);
    canvas.SetPixels(13, 8, Magenta);
}

class DeviceRasterTest : public testing::TestWithParam<Grid> {};

// The device image is the logical one with every logical pixel widened to
// its device pixels: nothing blended, no gap, no overlap.
TEST_P(DeviceRasterTest, ShapesCoverTheDevicePixelsOfTheirLogicalPixels) {
    constexpr int Width = 14;
    constexpr int Height = 9;
    const Grid grid = GetParam();
    TBitmap logical;
    logical.SetSize(Width, Height);
    DrawShapes(logical.Canvas(), Width, Height);
    DeviceCanvas device(Width, Height, grid);
    DrawShapes(device.canvas, Width, Height);

    int wrong = 0;
    for (int y = 0; y < device.image.height(); ++y) {
        const int ly = LogicalPixelOf(y, grid.origin.y(), grid.ratio);
        for (int x = 0; x < device.image.width(); ++x) {
            const int lx = LogicalPixelOf(x, grid.origin.x(), grid.ratio);
            if (device.image.pixel(x, y) != QImageOf(logical).pixel(lx, ly) && ++wrong <= 5) {
                ADD_FAILURE() << "device " << x << "," << y << " of logical " << lx << "," << ly;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(device.canvas.Pixels(12, 7), Magenta);
    EXPECT_EQ(device.canvas.Pixels(Width, 0), -1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DeviceRasterTest,
                         testing::Values(Grid{1.25, {0, 0}}, Grid{1.25, {11, 9}}, Grid{1.5, {0, 0}},
                                         Grid{1.5, {11, 9}}, Grid{1.75, {0, 0}},
                                         Grid{1.75, {13, 7}}, Grid{2, {0, 0}}, Grid{2, {11, 9}}));

// The picture is stretched onto the destination's device pixels, not onto
// its logical ones and then widened.
TEST(DeviceRaster, BrushCopyStretchesOntoTheDevicePixelsUnsmoothed) {
    TBitmap glyph;
    glyph.SetSize(3, 1);
    glyph.Canvas().SetPixels(0, 0, Magenta);
    glyph.Canvas().SetPixels(1, 0, Red);
    glyph.Canvas().SetPixels(2, 0, Blue);
    const std::map<TColor, char> letters{{Yellow, 'Y'}, {Red, 'R'}, {Blue, 'B'}};
    for (const auto& [ratio, expected] : {std::pair{2.0, "YYYRRRBB"}, std::pair{1.5, "YYRRBB"}}) {
        DeviceCanvas device(4, 1, Grid{ratio, {0, 0}});
        device.canvas.Brush().Color = Yellow;
        device.canvas.BrushCopy(Rect(0, 0, 4, 1), glyph, Rect(0, 0, 3, 1), Magenta);
        EXPECT_EQ(PixelPicture(device.image, letters),
                  (std::vector<std::string>(device.image.height(), expected)))
            << ratio;
    }
}

} // namespace
