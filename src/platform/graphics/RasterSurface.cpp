/*
 * Carries out the drawing calls directly on the pixels of a QImage it does not own; only text goes
 * through QPainter. Colours are first resolved to opaque RGB by ToRgb. Filling clips its rectangle
 * once, while lines, copies and single pixels are clipped one by one in Plot.
 */
#include "RasterSurface.h"

#include "AnsiText.h"
#include "TBitmap.h"
#include "TFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// ColorToRGB runs first so that the three channels are taken from an actual RGB value. qRgb sets
// alpha to 0xFF, which is why BrushCopy masks it off before comparing.
unsigned ToRgb(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont qfont(QString::fromLatin1(font.Name().c_str()));
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    qfont.setPixelSize(std::max(1, font.Height()));
    qfont.setBold(font.Style().contains(fsBold));
    qfont.setHintingPreference(QFont::PreferFullHinting);
    return qfont;
}

void RasterSurface::Plot(int x, int y, unsigned rgb) {
    if (x >= 0 && y >= 0 && x < image_->width() && y < image_->height()) {
        image_->setPixel(x, y, rgb);
    }
}

void RasterSurface::FillRect(const TRect& rect, TColor color) {
    const unsigned rgb = ToRgb(color);
    // Right and Bottom are exclusive, so width and height are the limits. A rectangle wholly
    // outside leaves an empty range and draws nothing.
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, image_->width());
    const int bottom = std::min(rect.Bottom, image_->height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            image_->setPixel(x, y, rgb);
        }
    }
}

void RasterSurface::FrameRect(const TRect& rect, TColor color) {
    // An empty rectangle has no inside; without this check the edges would be painted outside it.
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
        return;
    }
    FillRect(Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1), color);
    FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom), color);
    FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), color);
    FillRect(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom), color);
}

TSize RasterSurface::TextExtent(const std::string& text, const TFont& font) {
    const QFontMetrics metrics(ToQFont(font));
    return TSize{metrics.horizontalAdvance(AnsiToQString(text)), metrics.height()};
}

void RasterSurface::TextOut(int x, int y, const std::string& text, const TFont& font,
                            TColor background) {
    if (text.empty() || image_->isNull()) {
        return;
    }
    // TextExtent measures with the same font and conversion, so the filled cell matches the size
    // it reports.
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    const QString qtext = AnsiToQString(text);
    FillRect(Rect(x, y, x + metrics.horizontalAdvance(qtext), y + metrics.height()), background);
    QPainter painter(image_);
    painter.setFont(qfont);
    painter.setPen(ColorToQColor(font.Color()));
    // drawText takes the baseline, while y is the top of the cell; the ascent is the distance
    // between them.
    painter.drawText(x, y + metrics.ascent(), qtext);
}

// Bresenham, stopping short of `to` as the program's lines always do.
void RasterSurface::Line(TPoint from, TPoint to, unsigned rgb) {
    // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2. The pixels plotted are (0,0),
    // (1,0) and (2,1); the loop ends on reaching (3,1). Equal points plot nothing.
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int stepX = from.X < to.X ? 1 : -1;
    const int stepY = from.Y < to.Y ? 1 : -1;
    int error = dx + dy;
    int x = from.X;
    int y = from.Y;
    while (x != to.X || y != to.Y) {
        Plot(x, y, rgb);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void RasterSurface::Polyline(const std::vector<TPoint>& points, TColor color) {
    const unsigned rgb = ToRgb(color);
    // Each segment leaves out its end, which the next one plots as its start, so joints are drawn
    // once. Fewer than two points draw nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        Line(points[i - 1], points[i], rgb);
    }
}

void RasterSurface::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                              TColor transparent, TColor brush) {
    const QImage& picture = bitmap.Image();
    // Also keeps the divisions below from dividing by zero.
    if (dest.Width() <= 0 || dest.Height() <= 0 || picture.isNull()) {
        return;
    }
    const unsigned seeThrough = ToRgb(transparent) & 0xFFFFFF;
    const unsigned face = ToRgb(brush);
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        // Nearest-pixel scaling, rounded down: with a source 5 high and a destination 10 high, row
        // offset 3 reads source row 3 * 5 / 10 = 1. Multiplying before dividing keeps the fraction
        // from being lost.
        const int sourceY = source.Top + (y - dest.Top) * source.Height() / dest.Height();
        for (int x = dest.Left; x < dest.Right; ++x) {
            const int sourceX = source.Left + (x - dest.Left) * source.Width() / dest.Width();
            if (!picture.valid(sourceX, sourceY)) {
                continue;
            }
            const unsigned pixel = picture.pixel(sourceX, sourceY) | 0xFF000000u;
            Plot(x, y, (pixel & 0xFFFFFF) == seeThrough ? face : pixel);
        }
    }
}

TColor RasterSurface::Pixel(int x, int y) {
    if (!image_->valid(x, y)) {
        return -1;
    }
    return ColorFromQColor(QColor(image_->pixel(x, y)));
}

void RasterSurface::SetPixel(int x, int y, TColor color) {
    Plot(x, y, ToRgb(color));
}
