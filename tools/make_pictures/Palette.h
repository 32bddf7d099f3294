#pragma once
// Reducing pictures to a small palette, for the 256-colour icon and the
// 64-colour animation.
#include <QImage>
#include <QList>
#include <QRgb>

namespace Pictures {

// A palette of at most maxColours entries for all the given pictures
// together: their exact colours when there are few enough, otherwise a
// median cut weighted by how often each colour occurs. Alpha counts as a
// fourth component, so fully transparent pixels get an entry of their own.
QList<QRgb> MakePalette(const QList<QImage>& pictures, int maxColours);

// The picture drawn with the nearest palette entry for every pixel.
QImage ToIndexed(const QImage& picture, const QList<QRgb>& palette);

} // namespace Pictures
