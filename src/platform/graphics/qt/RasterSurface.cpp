/*
 * Draws the program's logical pixels into a QImage of any device pixel ratio. Coordinates go
 * through DeviceEdge, which turns logical edges into whole device pixels. Fills, frames, lines and
 * single pixels all end in Cover, which writes the block between the edges; BrushCopy works on
 * device pixels directly, and text goes through a QPainter. The ratio is read from the image on
 * each call, so the image may be replaced between calls, but the origin must be set to match it.
 */
#include "RasterSurface.h"

#include "AnsiText.h"
#include "QtImage.h"
#include "platform/graphics/PolylinePixels.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

unsigned ToRgb(TColor color) {
    const TColor rgb = ColorToRGB(color);
    // qRgb makes the colour opaque, which matters on the images with an alpha channel.
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont qfont(QString::fromLatin1(font.Name().c_str()));
    // Qt accepts only pixel sizes above 0.
    qfont.setPixelSize(std::max(1, font.Height()));
    qfont.setBold(font.Style().contains(fsBold));
    qfont.setHintingPreference(QFont::PreferFullHinting);
    return qfont;
}

double DeviceEdge(double edge, int origin, double ratio) {
    // Rounds positions on the window, not lengths, so neighbours share an edge. At ratio 1.5 and
    // origin 1, the edges 0, 1 and 2 fall at 0, 1 and 3: the first pixel is one device pixel wide,
    // the second two.
    return std::round((origin + edge) * ratio) - std::round(origin * ratio);
}

double RasterSurface::DeviceX(double x) const {
    return DeviceEdge(x, origin_.x(), image_->devicePixelRatio());
}

double RasterSurface::DeviceY(double y) const {
    return DeviceEdge(y, origin_.y(), image_->devicePixelRatio());
}

int RasterSurface::ClampedX(double x) const {
    // Clamped while still a double, so a far-off coordinate cannot overflow the int. On a null
    // image both ends become 0 and nothing is written.
    return static_cast<int>(std::clamp(DeviceX(x), 0.0, double(image_->width())));
}

int RasterSurface::ClampedY(double y) const {
    return static_cast<int>(std::clamp(DeviceY(y), 0.0, double(image_->height())));
}

// The device pixels of the logical rectangle (Left, Top, Right, Bottom).
void RasterSurface::Cover(double left, double top, double right, double bottom, unsigned rgb) {
    const int deviceRight = ClampedX(right);
    const int deviceBottom = ClampedY(bottom);
    for (int y = ClampedY(top); y < deviceBottom; ++y) {
        for (int x = ClampedX(left); x < deviceRight; ++x) {
            image_->setPixel(x, y, rgb);
        }
    }
}

void RasterSurface::Plot(int x, int y, unsigned rgb) {
    // Adding 1.0 makes the sum a double, which cannot overflow at the largest int.
    Cover(x, y, x + 1.0, y + 1.0, rgb);
}

void RasterSurface::FillRect(const TRect& rect, TColor color) {
    Cover(rect.Left, rect.Top, rect.Right, rect.Bottom, ToRgb(color));
}

void RasterSurface::FrameRect(const TRect& rect, TColor color) {
    // An empty rectangle would still get lines: with Left and Right both 5, the right side would
    // fill column 4.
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
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    const QString qtext = AnsiToQString(text);
    // x and y are the top-left corner of the text's cell, which is filled before the glyphs go on
    // top.
    FillRect(Rect(x, y, x + metrics.horizontalAdvance(qtext), y + metrics.height()), background);
    // The painter scales to the image's resolution; the baseline sits on a
    // device pixel, as the cell's edges do.
    const qreal ratio = image_->devicePixelRatio();
    // Divided by the ratio because the painter multiplies by it again: at ratio 1.5 and origin 0,
    // a baseline at 11 rounds from 16.5 to 17, is passed as 11.33 and lands on 17.
    const QPointF baseline(DeviceX(x) / ratio, DeviceY(y + metrics.ascent()) / ratio);
    QPainter painter(image_);
    painter.setFont(qfont);
    painter.setPen(ColorToQColor(font.Color()));
    painter.drawText(baseline, qtext);
}

void RasterSurface::Polyline(const std::vector<TPoint>& points, TColor color) {
    const unsigned rgb = ToRgb(color);
    ForEachPolylinePixel(points, [this, rgb](int x, int y) { Plot(x, y, rgb); });
}

void RasterSurface::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                              TColor transparent, TColor brush) {
    const QImage& picture = QImageOf(bitmap);
    // Left unclamped, so a destination partly outside the image keeps its scale and is cut off,
    // not squeezed.
    const auto left = static_cast<long long>(DeviceX(dest.Left));
    const auto top = static_cast<long long>(DeviceY(dest.Top));
    const auto width = static_cast<long long>(DeviceX(dest.Right)) - left;
    const auto height = static_cast<long long>(DeviceY(dest.Bottom)) - top;
    if (width <= 0 || height <= 0 || picture.isNull()) {
        return;
    }
    // Compared without the alpha byte, as the picture's pixels are below.
    const unsigned seeThrough = ToRgb(transparent) & 0xFFFFFF;
    const unsigned face = ToRgb(brush);
    const long long right = std::min<long long>(left + width, image_->width());
    const long long bottom = std::min<long long>(top + height, image_->height());
    for (long long y = std::max(top, 0LL); y < bottom; ++y) {
        // Whole-number division picks the nearest source pixel at or before the spot: 2 source
        // rows on 3 device rows give rows 0, 0 and 1.
        const long long sourceY = source.Top + (y - top) * source.Height() / height;
        for (long long x = std::max(left, 0LL); x < right; ++x) {
            const long long sourceX = source.Left + (x - left) * source.Width() / width;
            // Where the source rectangle reaches beyond the picture, the destination keeps what it
            // had.
            if (!picture.valid(static_cast<int>(sourceX), static_cast<int>(sourceY))) {
                continue;
            }
            const unsigned pixel =
                picture.pixel(static_cast<int>(sourceX), static_cast<int>(sourceY)) | 0xFF000000u;
            image_->setPixel(static_cast<int>(x), static_cast<int>(y),
                             (pixel & 0xFFFFFF) == seeThrough ? face : pixel);
        }
    }
}

TColor RasterSurface::Pixel(int x, int y) {
    const double deviceX = DeviceX(x);
    const double deviceY = DeviceY(y);
    // A null image has no width, so every pixel of it reads as -1.
    if (x < 0 || y < 0 || deviceX >= image_->width() || deviceY >= image_->height()) {
        return -1;
    }
    return ColorFromQColor(
        QColor(image_->pixel(static_cast<int>(deviceX), static_cast<int>(deviceY))));
}

void RasterSurface::SetPixel(int x, int y, TColor color) {
    Plot(x, y, ToRgb(color));
}
