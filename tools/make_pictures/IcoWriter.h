#pragma once
// A Windows .ico writer for the Windows build's resources: Qt's ICO plugin
// writes one picture a file, and the icon needs several sizes in one.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace Pictures {

// One icon file holding every picture given, in order. Pictures of 256
// pixels are stored as PNG, the others as device-independent bitmaps:
// 8 bits with their palette for Format_Indexed8, else 32 bits with alpha.
QByteArray WriteIco(const QList<QImage>& pictures);

// The picture as the bytes of a PNG file.
QByteArray Png(const QImage& picture);

} // namespace Pictures
