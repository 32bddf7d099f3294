/*
 * Draws on a DIB in the program's own coordinates, which DeviceX and DeviceY turn into device
 * pixels. Fills, frames, lines and single pixels all end in Cover, which writes the pixel rows
 * directly, while text goes through GDI on the image's memory DC. Because both routes touch the
 * same memory, GDI's queued work is flushed before pixels are read or written directly.
 */
#include "GdiSurface.h"

#include "platform/core/Ansi.h"
#include "platform/graphics/PolylinePixels.h"

#include <algorithm>
#include <cstdlib>

// Fills the device block between the scaled edges, right and bottom excluded. With ratio 1.5 and
// origin 0, pixel 0 spans device 0 to 2 and pixel 1 spans 2 to 3, so blocks differ in size but
// leave no gap. Clamping to the image lets callers pass rectangles partly or wholly outside it.
void GdiSurface::Cover(int left, int top, int right, int bottom, std::uint32_t pixel) {
    if (image_->Empty()) {
        return;
    }
    const int x0 = std::clamp(DeviceX(left), 0, image_->Width());
    const int x1 = std::clamp(DeviceX(right), 0, image_->Width());
    const int y0 = std::clamp(DeviceY(top), 0, image_->Height());
    const int y1 = std::clamp(DeviceY(bottom), 0, image_->Height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    ::GdiFlush(); // text GDI drew must land before the pixels are touched
    for (int y = y0; y < y1; ++y) {
        std::fill(image_->Row(y) + x0, image_->Row(y) + x1, pixel);
    }
}

void GdiSurface::Plot(int x, int y, std::uint32_t pixel) {
    Cover(x, y, x + 1, y + 1, pixel);
}

void GdiSurface::FillRect(const TRect& rect, TColor color) {
    Cover(rect.Left, rect.Top, rect.Right, rect.Bottom, DibPixel(color));
}

void GdiSurface::FrameRect(const TRect& rect, TColor color) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
        return;
    }
    const std::uint32_t pixel = DibPixel(color);
    // The four one-pixel edges lie inside the rectangle, as its right and bottom are exclusive.
    // They share corners, which is harmless because all use the same pixel value.
    Cover(rect.Left, rect.Top, rect.Right, rect.Top + 1, pixel);
    Cover(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom, pixel);
    Cover(rect.Left, rect.Top, rect.Left + 1, rect.Bottom, pixel);
    Cover(rect.Right - 1, rect.Top, rect.Right, rect.Bottom, pixel);
}

// Measures with the font at ratio 1, so the result is in the program's pixels whatever the
// surface's ratio is.
TSize GdiSurface::TextExtent(const std::string& text, const TFont& font) {
    HDC dc = MeasuringDc();
    const HGDIOBJ old = ::SelectObject(dc, FontHandle(font));
    const std::u16string wide = AnsiToUtf16(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(wide.data()),
                            static_cast<int>(wide.size()), &size);
    // An empty text still reports the font's line height, with a width of 0.
    if (wide.empty()) {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    ::SelectObject(dc, old);
    return TSize{size.cx, size.cy};
}

void GdiSurface::TextOut(int x, int y, const std::string& text, const TFont& font,
                         TColor background) {
    if (text.empty() || image_->Empty()) {
        return;
    }
    // The cell is measured in the program's pixels and FillRect scales it; only the glyphs use the
    // font at the surface's ratio.
    const TSize cell = TextExtent(text, font);
    FillRect(Rect(x, y, x + cell.cx, y + cell.cy), background);
    HDC dc = image_->Dc();
    const HGDIOBJ old = ::SelectObject(dc, FontHandle(font, ratio_));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font.Color())));
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const std::u16string wide = AnsiToUtf16(text);
    ::TextOutW(dc, DeviceX(x), DeviceY(y), reinterpret_cast<const wchar_t*>(wide.data()),
               static_cast<int>(wide.size()));
    ::SelectObject(dc, old);
    ::GdiFlush();
}

void GdiSurface::Polyline(const std::vector<TPoint>& points, TColor color) {
    const std::uint32_t pixel = DibPixel(color);
    // Each point of the line is plotted as a scaled block, so the line thickens with the ratio.
    ForEachPolylinePixel(points, [this, pixel](int x, int y) { Plot(x, y, pixel); });
}

void GdiSurface::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                           TColor transparent, TColor brush) {
    const DibImage& picture = bitmap.Pixels().dib;
    // 64-bit values keep the products in the scaling below from overflowing.
    const long long left = DeviceX(dest.Left);
    const long long top = DeviceY(dest.Top);
    const long long width = DeviceX(dest.Right) - left;
    const long long height = DeviceY(dest.Bottom) - top;
    if (width <= 0 || height <= 0 || picture.Empty() || image_->Empty()) {
        return;
    }
    ::GdiFlush();
    const std::uint32_t seeThrough = DibPixel(transparent);
    const std::uint32_t face = DibPixel(brush);
    const long long right = std::min<long long>(left + width, image_->Width());
    const long long bottom = std::min<long long>(top + height, image_->Height());
    // Only the loop's start is clipped; the source position still counts from the unclipped top,
    // so a picture partly off the image is cut, not shifted.
    for (long long y = std::max(top, 0LL); y < bottom; ++y) {
        // Nearest row, rounded down: 10 source rows over 15 device rows give device row 4 the
        // source row 4 * 10 / 15 = 2.
        const long long sourceY = source.Top + (y - top) * source.Height() / height;
        if (sourceY < 0 || sourceY >= picture.Height()) {
            continue;
        }
        for (long long x = std::max(left, 0LL); x < right; ++x) {
            const long long sourceX = source.Left + (x - left) * source.Width() / width;
            if (sourceX < 0 || sourceX >= picture.Width()) {
                continue;
            }
            // The top byte is dropped because DibPixel leaves it zero, and the comparison with the
            // transparent colour would otherwise miss.
            const std::uint32_t pixel =
                picture.Row(static_cast<int>(sourceY))[sourceX] & 0xFFFFFF;
            image_->Row(static_cast<int>(y))[x] = pixel == seeThrough ? face : pixel;
        }
    }
}

TColor GdiSurface::Pixel(int x, int y) {
    const int deviceX = DeviceX(x);
    const int deviceY = DeviceY(y);
    // The sign is tested before scaling: at ratio 0.4 and origin 0, an x of -1 rounds to device 0
    // and would pass as inside.
    if (x < 0 || y < 0 || image_->Empty() || deviceX >= image_->Width() ||
        deviceY >= image_->Height()) {
        return -1;
    }
    ::GdiFlush();
    return ColorOfDibPixel(image_->Row(deviceY)[deviceX]);
}

void GdiSurface::SetPixel(int x, int y, TColor color) {
    Plot(x, y, DibPixel(color));
}
