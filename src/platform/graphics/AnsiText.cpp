#include "AnsiText.h"

// Latin-1 until the program's Windows-1252 conversion is in: the two agree on
// every byte outside 0x80-0x9F, which covers the French captions.
QString AnsiToQString(const std::string& ansi) {
    return QString::fromLatin1(ansi.data(), static_cast<qsizetype>(ansi.size()));
}
