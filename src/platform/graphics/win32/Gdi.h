#pragma once
// The Win32 side of the drawing layer: pictures are 32-bit DIB sections,
// fonts are GDI fonts, colours are COLORREFs (which TColor already is).
#include "platform/core/WinTypes.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TFont.h"

#include <cstdint>
#include <string>

// A top-down 32-bit DIB section with a memory DC of its own: GDI draws on it,
// and its pixels (0x00RRGGBB, or premultiplied BGRA for pictures with alpha)
// are read and written in place.
class DibImage {
public:
    DibImage() = default;
    ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // A new image of that size, filled with `rgb`; 0 for a side empties it.
    void Create(int width, int height, std::uint32_t rgb = 0xFFFFFF);
    void CopyFrom(const DibImage& other);
    void Clear();

    bool Empty() const { return bits_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t* Bits() const { return bits_; }
    std::uint32_t* Row(int y) const { return bits_ + static_cast<std::size_t>(y) * width_; }
    HBITMAP Bitmap() const { return bitmap_; }
    // The memory DC the bitmap is selected into (made on first use).
    HDC Dc();
    void Fill(std::uint32_t rgb);

private:
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HDC dc_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

struct TBitmap::Image {
    DibImage dib;
};

// The GDI font a TFont stands for at `ratio` times its pixel height (the
// screen's dots per inch over 96). Made once, kept to the program's end.
HFONT FontHandle(const TFont& font, double ratio = 1.0);
HFONT FontHandle(const std::string& name, int pixelHeight, bool bold);

// A pixel value of a DIB (0x00RRGGBB) from a colour, and back.
std::uint32_t DibPixel(TColor color);
TColor ColorOfDibPixel(std::uint32_t pixel);

// A memory DC compatible with the screen, for measuring text.
HDC MeasuringDc();

// Where a logical edge falls among the device pixels at `ratio`, for an
// image whose top-left pixel lies at `origin` on its window: neighbouring
// fills tile with no gap and no overlap at any ratio.
int DeviceEdge(int edge, int origin, double ratio);
