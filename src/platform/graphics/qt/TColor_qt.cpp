/*
 * Translates between the program's colours and Qt's, and builds a QFont from a TFont. Colours go
 * through ColorToRGB first, so a system colour is resolved against the application's palette at
 * the time of the call.
 */
#include "QtImage.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

namespace {

constexpr int COLOR_BTNFACE = 15;

TColor SystemColor(int index) {
    switch (index) {
    case COLOR_BTNFACE:
        return ColorFromQColor(QApplication::palette().color(QPalette::Button));
    // Only the button face is looked up in the palette; every other index comes out black.
    default:
        return clBlack;
    }
}

// Faces a free system lacks fall back to one with close metrics.
QString FallbackFor(const QString& family) {
    static const QStringList serif = {QStringLiteral("Times New Roman"),
                                      QStringLiteral("Calisto MT"), QStringLiteral("Westminster")};
    return serif.contains(family) ? QStringLiteral("Liberation Serif")
                                  : QStringLiteral("Liberation Sans");
}

} // namespace

TColor ColorToRGB(TColor color) {
    // All bits of the marker must be set, not just some; the low byte is then the system colour's
    // index.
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

QFont WidgetFont(const TFont& font) {
    const QString family = QString::fromLatin1(font.Name().c_str());
    QFont qfont;
    qfont.setFamilies({family, FallbackFor(family)});
    // Qt rejects a pixel size of zero or less, so the height is held at 1 or more.
    qfont.setPixelSize(std::max(1, font.Height()));
    qfont.setBold(font.Style().contains(fsBold));
    return qfont;
}
