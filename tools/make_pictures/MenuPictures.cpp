/*
 * Turns six character grids into 16 x 16 ARGB pictures for the menu. Each picture function holds
 * just its grid and passes it to FromRows, which looks up every character in Ink. Ink is filled
 * during static initialisation, so DrawMenuPictures must not be called from another file's static
 * initialiser, which might run earlier.
 */
#include "Drawings.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace Pictures {
namespace {

// Menu pictures are drawn pixel by pixel: at 16 x 16 a smoothed drawing
// turns to mud. Each character of a row is one pixel.
const std::map<char, QRgb> Ink = {
    {'.', 0x00000000}, // transparent
    {'K', 0xff000000}, // black
    {'k', 0xff404040}, // dark grey
    {'g', 0xff808080}, // grey
    {'s', 0xffc0c0c0}, // silver
    {'W', 0xffffffff}, // white
    {'N', 0xff102a6e}, // navy outline
    {'B', 0xff2850b0}, // floppy blue
    {'b', 0xff2f7fdc}, // sea blue
    {'c', 0xff8cc8ff}, // light sea
    {'l', 0xff2e9e3a}, // land green
    {'L', 0xff8ad24a}, // light land
    {'R', 0xffe01818}, // red
    {'r', 0xff8c0000}, // dark red
    {'p', 0xffff9c9c}, // light red
    {'Y', 0xffffd21e}, // pencil yellow
    {'y', 0xffc08c00}, // pencil shade
    {'h', 0xfffff0a0}, // pencil light
    {'w', 0xfff0c88c}, // wood
    {'e', 0xffff8cb4}, // eraser
};

// The parameter type fixes the number of rows at sixteen, but a row left out of an initialiser
// would be a null pointer, which strlen cannot take. Row length is checked before any pixel is
// read, and a character without an entry in Ink makes at() throw std::out_of_range. Case matters:
// K is black, k dark grey.
QImage FromRows(const char* const (&rows)[16]) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        if (std::strlen(rows[y]) != 16) {
            throw std::logic_error("menu picture row is not 16 pixels wide");
        }
        for (int x = 0; x < 16; ++x) {
            picture.setPixel(x, y, Ink.at(rows[y][x]));
        }
    }
    return picture;
}

// The top edge ends one pixel before the right side does, which gives the disk its cut corner.
QImage Save() {
    const char* const rows[16] = {
        "................", ".KKKKKKKKKKKKK..", ".KBBssssssssBBK.", ".KBBsssssKKsBBK.",
        ".KBBsssssKKsBBK.", ".KBBsssssKKsBBK.", ".KBBggggggggBBK.", ".KBBBBBBBBBBBBK.",
        ".KBWWWWWWWWWWBK.", ".KBWRRRRRRRRWBK.", ".KBWWWWWWWWWWBK.", ".KBWggggggggWBK.",
        ".KBWWWWWWWWWWBK.", ".KBWggggggggWBK.", ".KKKKKKKKKKKKKK.", "................",
    };
    return FromRows(rows);
}

// The one picture that reaches the last column, so it has no empty margin on the right.
QImage Folder() {
    const char* const rows[16] = {
        "................", "................", "..KKKKK.........", ".KhhhhhK........",
        ".KhYYYYhKKKKKKK.", ".KhYYYYYYYYYYYyK", ".KKKKKKKKKKKKKyK", ".KhhhhhhhhhhhhKK",
        ".KhYYYYYYYYYYYyK", ".KhYYYYYYYYYYYyK", ".KhYYYYYYYYYYYyK", ".KhYYYYYYYYYYYyK",
        ".KhYYYYYYYYYYYyK", ".KyyyyyyyyyyyyyK", ".KKKKKKKKKKKKKKK", "................",
    };
    return FromRows(rows);
}

// Shares its navy outline and the light patch at the upper left with About; a change to the disc's
// shape belongs in both.
QImage WebSite() {
    const char* const rows[16] = {
        "................", ".....NNNNNN.....", "...NNccbbblNN...", "..NclllbbbllbN..",
        "..NlllLlbblLlN..", ".NblllllbblllbN.", ".NbblLllbllllbN.", ".NbbbllbbllLlbN.",
        ".NbbbbllbblllbN.", ".NbbbblLlbbllbN.", ".NbbbbllbbblbbN.", "..NbbbllbbbbbN..",
        "..NbbbblbbbbbN..", "...NNbbbbbbNN...", ".....NNNNNN.....", "................",
    };
    return FromRows(rows);
}

QImage About() {
    const char* const rows[16] = {
        "................", ".....NNNNNN.....", "...NNccbbbbNN...", "..NcbbbWWbbbbN..",
        "..NbbbbWWbbbbN..", ".NbbbbbbbbbbbbN.", ".NbbbbWWWbbbbbN.", ".NbbbbbWWbbbbbN.",
        ".NbbbbbWWbbbbbN.", ".NbbbbbWWbbbbbN.", ".NbbbbbWWbbbbbN.", "..NbbbbWWbbbbN..",
        "..NbbbWWWWbbbN..", "...NNbbbbbbNN...", ".....NNNNNN.....", "................",
    };
    return FromRows(rows);
}

// Left and right halves mirror each other, but light red appears in the upper arms alone, as if
// lit from above.
QImage Delete() {
    const char* const rows[16] = {
        "................", "................", "..rrr......rrr..", "..rRpr....rpRr..",
        "..rRRpr..rpRRr..", "...rRRprrpRRr...", "....rRRppRRr....", ".....rRRRRr.....",
        ".....rRRRRr.....", "....rRRrrRRr....", "...rRRr..rRRr...", "..rRRr....rRRr..",
        "..rRr......rRr..", "..rrr......rrr..", "................", "................",
    };
    return FromRows(rows);
}

// The pencil runs from the eraser at the upper right to the point at the lower left, with the
// light colour along its upper edge and the shade along its lower one.
QImage Modify() {
    const char* const rows[16] = {
        "................", "...........KK...", "..........KeeK..", ".........KeeeeK.",
        "........KsKeeeK.", ".......KhssKeK..", "......KhYYsgK...", ".....KhYYYyK....",
        "....KhYYYyK.....", "...KwhYYyK......", "...KwwYyK.......", "..KwwwyK........",
        "..KkwwK.........", ".KKkKK..........", ".KKK............", "................",
    };
    return FromRows(rows);
}

} // namespace

QList<QImage> DrawMenuPictures() {
    // Callers can tell the pictures apart by position alone, so a new one inserted in the middle
    // would shift all those after it.
    return {Save(), Folder(), WebSite(), About(), Delete(), Modify()};
}

} // namespace Pictures
