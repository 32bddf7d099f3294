#pragma once
// Writes an animated GIF with giflib: Qt reads GIF files but has no writer
// for them.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace Pictures {

// frames: pictures of one size in Format_Indexed8 sharing one colour table
// of 2 to 256 entries, which becomes the global palette (padded to a power
// of two). Each frame shows for delayMs, rounded to hundredths of a second;
// the animation loops forever.
QByteArray WriteGif(const QList<QImage>& frames, int delayMs);

} // namespace Pictures
