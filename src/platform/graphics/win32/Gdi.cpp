#include "Gdi.h"

#include "platform/core/Ansi.h"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

DibImage::~DibImage() {
    Clear();
}

void DibImage::Clear() {
    if (dc_) {
        ::SelectObject(dc_, oldBitmap_);
        ::DeleteDC(dc_);
        dc_ = nullptr;
    }
    if (bitmap_) {
        ::DeleteObject(bitmap_);
        bitmap_ = nullptr;
    }
    bits_ = nullptr;
    width_ = height_ = 0;
}

void DibImage::Create(int width, int height, std::uint32_t rgb) {
    Clear();
    if (width <= 0 || height <= 0) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) {
        return;
    }
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    Fill(rgb);
}

void DibImage::CopyFrom(const DibImage& other) {
    if (&other == this) {
        return;
    }
    Create(other.width_, other.height_);
    if (bits_) {
        ::GdiFlush();
        std::memcpy(bits_, other.bits_, static_cast<std::size_t>(width_) * height_ * 4);
    }
}

HDC DibImage::Dc() {
    if (!dc_ && bitmap_) {
        dc_ = ::CreateCompatibleDC(nullptr);
        oldBitmap_ = ::SelectObject(dc_, bitmap_);
    }
    return dc_;
}

void DibImage::Fill(std::uint32_t rgb) {
    ::GdiFlush();
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    for (std::size_t i = 0; i < count; ++i) {
        bits_[i] = rgb;
    }
}

std::uint32_t DibPixel(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return static_cast<std::uint32_t>(GetRValue(rgb)) << 16 |
           static_cast<std::uint32_t>(GetGValue(rgb)) << 8 | static_cast<std::uint32_t>(GetBValue(rgb));
}

TColor ColorOfDibPixel(std::uint32_t pixel) {
    return RGBToColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

HFONT FontHandle(const std::string& name, int pixelHeight, bool bold) {
    static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
    const auto key = std::make_tuple(name, pixelHeight, bold);
    const auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    // A negative height asks for the character height, as the design gives
    // it; a face the system lacks falls back through its font mapper.
    std::u16string face = AnsiToUtf16(name);
    if (face.size() >= LF_FACESIZE) {
        face.resize(LF_FACESIZE - 1);
    }
    // The family tells the mapper what kind of face stands in for a missing
    // one: a serif for the design's serif faces.
    const bool serif = name == "Times New Roman" || name == "Calisto MT" || name == "Westminster";
    HFONT font = ::CreateFontW(-std::max(1, pixelHeight), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                               FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               VARIABLE_PITCH | (serif ? FF_ROMAN : FF_SWISS),
                               reinterpret_cast<const wchar_t*>(face.c_str()));
    fonts.emplace(key, font);
    return font;
}

HFONT FontHandle(const TFont& font, double ratio) {
    const int height = static_cast<int>(std::lround(font.Height() * ratio));
    return FontHandle(font.Name(), height, font.Style().contains(fsBold));
}

HDC MeasuringDc() {
    // With a colour bitmap in it: on a DC holding the default monochrome one
    // glyphs are hinted for black and white, and a text measures narrower
    // than it draws on the screen.
    static HDC dc = [] {
        HDC screen = ::GetDC(nullptr);
        HDC made = ::CreateCompatibleDC(screen);
        ::SelectObject(made, ::CreateCompatibleBitmap(screen, 1, 1));
        ::ReleaseDC(nullptr, screen);
        return made;
    }();
    return dc;
}

int DeviceEdge(int edge, int origin, double ratio) {
    return static_cast<int>(std::lround((origin + edge) * ratio) - std::lround(origin * ratio));
}
