/*
 * Resolves the program's colour numbers against the current Qt palette and converts them to and
 * from QColor.
 */
#include "TColor.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

constexpr int COLOR_BTNFACE = 15;

TColor SystemColor(int index) {
    switch (index) {
    case COLOR_BTNFACE:
        return ColorFromQColor(QApplication::palette().color(QPalette::Button));
    default:
        return clBlack;
    }
}

} // namespace

TColor ColorToRGB(TColor color) {
    // Tests the whole high byte: clBtnFace gives index 15, while clDefault does not match and
    // comes out as 0, black.
    if ((color & clSystemColor) == clSystemColor) {
        return SystemColor(color & 0xFF);
    }
    return color & 0xFFFFFF;
}

QColor ColorToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor ColorFromQColor(const QColor& color) {
    return RGBToColor(color.red(), color.green(), color.blue());
}
