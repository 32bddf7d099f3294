// The conversions every system shares; the code page itself is the system's
// (Ansi_posix.cpp, Ansi_win.cpp).
#include "Ansi.h"

#include "Utf8.h"

std::string Utf16ToBookText(std::u16string_view text) {
    std::u16string flat;
    flat.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            flat += u' ';
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i; // CR LF is one line break
            }
        } else if (c == u'\n') {
            flat += u' ';
        } else if (c != u'\0') {
            flat += c;
        }
    }
    return Utf16ToAnsi(flat);
}

std::string Utf8ToBookText(std::string_view utf8) {
    return Utf16ToBookText(Utf8ToUtf16(utf8));
}

std::string AnsiToUtf8(std::string_view ansi) {
    return Utf16ToUtf8(AnsiToUtf16(ansi));
}
