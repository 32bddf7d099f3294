#pragma once
// Where the program's pictures sit among the compiled-in resources.
#include <QString>

namespace Pictures {

inline constexpr int MenuPictureCount = 6;

// The program's icon: 32 x 32 in 256 colours.
QString IconPath();

// A picture of ImageList1, 16 x 16: 0 save, 1 folder, 2 web site, 3 about,
// 4 delete, 5 modify. Empty for an index outside the list.
QString MenuPicturePath(int index);

// The About page's animation: 106 x 81, four frames of 100 ms, looping.
QString AnimationPath();

} // namespace Pictures
