#pragma once
// A small GIF89a writer: one global palette, full frames, LZW compressed,
// looping forever. Qt reads GIF files but has no writer for them.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace Pictures {

// frames: pictures of one size in Format_Indexed8 whose pixels index
// palette; palette: 2 to 256 entries, padded to the next power of two.
// delayMs: how long each frame shows, rounded to hundredths of a second.
QByteArray WriteGif(const QList<QImage>& frames, const QList<QRgb>& palette, int delayMs);

// The LZW code stream of one frame, before it is cut into sub-blocks.
QByteArray LzwCompress(const QByteArray& indexes, int minCodeSize);

} // namespace Pictures
