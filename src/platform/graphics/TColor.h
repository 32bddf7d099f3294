#pragma once
// Colours as the program writes them: 0x00BBGGRR, or a system colour (high
// byte 0xFF, low byte the system colour's index) resolved when drawn.
#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clBtnFace = clSystemColor | 15;

// Not a colour: the control takes its parent's.
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGBToColor(int red, int green, int blue) {
    return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}
constexpr int GetRValue(TColor color) {
    return color & 0xFF;
}
constexpr int GetGValue(TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr int GetBValue(TColor color) {
    return (color >> 16) & 0xFF;
}

// System colours become the colour they stand for now (clBtnFace: the style's
// button colour); plain colours come back unchanged.
TColor ColorToRGB(TColor color);
