#pragma once
// The program's pictures, compiled into the executable as RCDATA resources
// named after their files ("DODEV", "MENU0", "ANIMATION"), decoded by WIC.
#include "platform/graphics/win32/Gdi.h"

#include <memory>
#include <string>
#include <vector>

// A still picture (the first frame), 32-bit with premultiplied alpha; false
// when there is none.
bool LoadPicture(const std::string& name, DibImage& image);
// The picture as an icon, or null. Kept to the program's end.
HICON IconFromPicture(const std::string& name);
// The picture for a menu item, or null. Kept to the program's end.
HBITMAP MenuPicture(const std::string& name);

// An animated picture: each frame composed whole on the picture's area, as
// it shows (the frames' places, transparency and disposal applied).
struct Animation {
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<DibImage>> frames;
    std::vector<unsigned> delays; // ms
    // How many times it plays; 0: without end.
    int loops = 0;
};
bool LoadAnimation(const std::string& name, Animation& animation);

// Draws a picture with premultiplied alpha at `where` (device pixels),
// stretched to it.
void DrawPicture(HDC dc, DibImage& image, const RECT& where);
