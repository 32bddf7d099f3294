#pragma once
// Reducing pictures to a small palette, for the 256-colour icon and the
// 64-colour animation. libimagequant chooses the colours.
#include <QImage>
#include <QList>

namespace Pictures {

// The pictures in Format_Indexed8 with one colour table of at most
// maxColours entries, chosen for all of them together; each pixel takes its
// nearest entry, without dithering, so that frames do not flicker.
QList<QImage> ToSharedPalette(const QList<QImage>& pictures, int maxColours);

} // namespace Pictures
