// The canvas's pixel rules on a raster surface, and what it hands a
// recording surface.
#include "PixelPicture.h"
#include "platform/graphics/RecordingSurface.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/qt/QtImage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Red sits in the low byte and blue in the third, the reverse of the usual web order.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Magenta = 0xFF00FF;

using Picture = std::vector<std::string>;

// A white 6 x 4 bitmap; '#' is red.
struct SmallBitmap {
    SmallBitmap() {
        bitmap.SetSize(6, 4);
        // Brush and pen start alike, so a shape comes out as '#' whichever of the two draws it.
        Canvas().Brush().Color = Red;
        Canvas().Pen().Color = Red;
    }
    TCanvas& Canvas() { return bitmap.Canvas(); }
    Picture Pixels() const {
        return PixelPicture(QImageOf(bitmap),
                            {{clWhite, '.'}, {Red, '#'}, {Green, 'G'}, {Blue, 'B'}, {Yellow, 'Y'}});
    }
    TBitmap bitmap;
};

struct RectCase {
    const char* name;
    TRect rect;
    // One string per row from the top, one letter per pixel from the left.
    Picture expected;
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

class FillRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(FillRectTest, CoversItsColumnsAndRows) {
    SmallBitmap b;
    b.Canvas().FillRect(GetParam().rect);
    EXPECT_EQ(b.Pixels(), GetParam().expected);
}

// Equal edges draw nothing, but a right edge below the left one still fills: Rect(5, 1, 3, 3)
// covers columns 3+1 to 5. Each name becomes part of a test name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Rects, FillRectTest,
    testing::Values(
        RectCase{
            "RightAndBottomLeftOut", Rect(1, 1, 4, 3), {"......", ".###..", ".###..", "......"}},
        // Turned over: from right+1 to left, as the raised button's dark edges rely on.
        RectCase{"RightLeftOfLeft", Rect(5, 1, 3, 3), {"......", "....##", "....##", "......"}},
        RectCase{"BothTurned", Rect(5, 3, 1, 1), {"......", "......", "..####", "..####"}},
        RectCase{"ClippedAtTheEdge", Rect(-2, -2, 2, 2), {"##....", "##....", "......", "......"}},
        RectCase{"Empty", Rect(2, 1, 2, 3), {"......", "......", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterCanvas, FrameRectIsOnePixelInsideTheRect) {
    SmallBitmap b;
    b.Canvas().FrameRect(Rect(1, 0, 5, 4));
    // Right and bottom are left out as in FillRect, so the frame spans columns 1 to 4 and rows 0
    // to 3. The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(b.Pixels(), (Picture{".####.", ".#..#.", ".#..#.", ".####."}));
}

struct LineCase {
    const char* name;
    std::vector<TPoint> points;
    Picture expected;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class PolylineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PolylineTest, LeavesTheLastPointUndrawn) {
    SmallBitmap b;
    b.Canvas().Polyline(GetParam().points);
    EXPECT_EQ(b.Pixels(), GetParam().expected);
}

// In Corner the first segment paints columns 0 to 2 and the second starts at (3, 0), so the joint
// is painted and only (3, 3) stays white.
INSTANTIATE_TEST_SUITE_P(
    Lines, PolylineTest,
    testing::Values(
        LineCase{"Rightwards", {{0, 0}, {5, 0}}, {"#####.", "......", "......", "......"}},
        LineCase{"Leftwards", {{5, 1}, {0, 1}}, {"......", ".#####", "......", "......"}},
        LineCase{"Upwards", {{0, 2}, {0, 0}}, {"......", "#.....", "#.....", "......"}},
        // Only the end of the whole line is left out, not the corner.
        LineCase{"Corner", {{0, 0}, {3, 0}, {3, 3}}, {"####..", "...#..", "...#..", "......"}},
        // From one past the right edge to one before the left: the whole row.
        LineCase{"AcrossAndClipped", {{6, 3}, {-1, 3}}, {"......", "......", "......", "######"}},
        LineCase{"Diagonal", {{0, 0}, {3, 3}}, {"#.....", ".#....", "..#...", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterCanvas, TextOutFillsItsCellInTheBrushColour) {
    TBitmap bitmap;
    bitmap.SetSize(60, 24);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(11);
    canvas.Font().SetColor(clBlack);
    canvas.Brush().Color = Blue;
    const TSize cell = canvas.TextExtent("HH");
    ASSERT_GT(cell.cx, 0);
    ASSERT_GT(cell.cy, 0);
    // The height comes from the font, not the text: an empty string is as tall as HH.
    EXPECT_EQ(canvas.TextHeight(""), cell.cy);

    canvas.TextOut(5, 3, "HH");

    int inked = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            const TColor pixel = canvas.Pixels(x, y);
            const bool inCell = x >= 5 && x < 5 + cell.cx && y >= 3 && y < 3 + cell.cy;
            if (!inCell) {
                ASSERT_EQ(pixel, clWhite) << x << "," << y;
            } else if (pixel != Blue) {
                // Smoothed glyph edges may mix text and brush colours, so any shade passes except
                // white, which would mean the cell was not filled there.
                ASSERT_NE(pixel, clWhite) << x << "," << y;
                ++inked;
            }
        }
    }
    // Without this, a plain blue cell with no letters would pass.
    EXPECT_GT(inked, 10);
}

// Captions are Windows-1252: byte 0x80 is the euro sign.
TEST(RasterCanvas, MeasuresWindows1252Text) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName("Arial");
    // The expected widths come from Qt's metrics for the same font, so the test holds whatever
    // face replaces Arial.
    const QFontMetrics metrics(ToQFont(canvas.Font()));
    EXPECT_EQ(canvas.TextWidth("\x80"), metrics.horizontalAdvance(QChar(0x20AC)));
    // The literal is split because a hex escape takes every hex digit after it, and the e would be
    // swallowed.
    EXPECT_EQ(canvas.TextWidth("effa\xE7"
                               "er"),
              metrics.horizontalAdvance(QString::fromUtf8("effa\u00E7er")));
}

TEST(RasterCanvas, BrushCopyStretchesAndShowsTheBrushForTheSeeThroughColour) {
    TBitmap glyph;
    glyph.SetSize(2, 2);
    glyph.Canvas().SetPixels(0, 0, Magenta);
    glyph.Canvas().SetPixels(1, 0, Red);
    glyph.Canvas().SetPixels(0, 1, Green);
    glyph.Canvas().SetPixels(1, 1, Blue);
    SmallBitmap b;
    b.Canvas().Brush().Color = Yellow;

    // Two source columns spread over three: the middle one's centre lies exactly on their border
    // and takes the left column, giving YY# and GGB with no blended shades.
    b.Canvas().BrushCopy(Rect(1, 1, 4, 3), glyph, Rect(0, 0, 2, 2), Magenta);

    EXPECT_EQ(b.Pixels(), (Picture{"......", ".YY#..", ".GGB..", "......"}));
}

TEST(RasterCanvas, PixelsReadsBackAndAnswersMinusOneOutside) {
    SmallBitmap b;
    b.Canvas().SetPixels(2, 1, Green);
    EXPECT_EQ(b.Canvas().Pixels(2, 1), Green);
    EXPECT_EQ(b.Canvas().Pixels(0, 0), clWhite);
    // Columns run from 0 to 5, so 6 is the first one outside.
    EXPECT_EQ(b.Canvas().Pixels(6, 0), -1);
}

TEST(Colours, BtnFaceIsTheStylesButtonColourNow) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    QApplication::setPalette(palette);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGBToColor(12, 34, 56));
    // The palette is application-wide, so it must be put back for later tests; EXPECT rather than
    // ASSERT above lets a failure still reach this line.
    QApplication::setPalette(saved);
    EXPECT_EQ(ColorToRGB(8556441), 8556441);
}

TEST(RecordingCanvas, RecordsWhatTheCanvasHandsOnInOrder) {
    RecordingSurface surface;
    surface.SetTextExtent("Ajouter", {38, 14});
    TCanvas canvas(&surface);
    canvas.Brush().Color = clBtnFace;
    canvas.FillRect(Rect(10, 1, 8, 5));
    canvas.Font().SetColor(Red);
    canvas.TextOut(24, 4, "Ajouter");
    canvas.Pen().Color = Blue;
    canvas.Polyline({{0, 20}, {0, 0}});

    // The rectangle arrives already turned: columns 8+1 to 10 become 9 to 11 with the right edge
    // left out. clBtnFace is still unresolved here, and the polyline keeps both points, so leaving
    // the last one undrawn falls to the surface.
    EXPECT_EQ(surface.Describe(),
              (std::vector<std::string>{"FillRect 9,1,11,5 $FF00000F",
                                        "TextOut 24,4 'Ajouter' $000000FF on $FF00000F",
                                        "Polyline 0,20 0,0 $00FF0000"}));
    EXPECT_EQ(canvas.TextExtent("Ajouter"), (TSize{38, 14}));
    // A text with no extent set gets the surface's own measure.
    EXPECT_EQ(canvas.TextExtent("abc"), (TSize{18, 13}));
}

} // namespace
