#pragma once
// The program's pictures, drawn from code.
#include <QImage>
#include <QList>

namespace Pictures {

// The colours the program is known by.
inline constexpr QRgb Teal = 0xff008080;
inline constexpr QRgb Lime = 0xff7ee000;
inline constexpr QRgb PanelGrey = 0xff414141; // the About page's panel

// The program's icon, a globe with a chain link across it, at any size.
QImage DrawIcon(int size);

// The six 16 x 16 menu pictures, in image-list order: save, folder,
// web site, about, delete, modify.
QList<QImage> DrawMenuPictures();

// The four frames of the About page's animation, 106 x 81.
QList<QImage> DrawAnimationFrames();

} // namespace Pictures
