#pragma once
// How a text of bytes is shown on screen when it may hold a file name. File
// names on this system are UTF-8, the program's own texts Windows-1252: the
// bytes read as UTF-8 when they are valid UTF-8, else as Windows-1252. The
// program's own French texts are never valid UTF-8 (an accented letter is one
// byte there), so they always read as Windows-1252.
#include <QString>
#include <string_view>

QString ShownText(std::string_view bytes);
