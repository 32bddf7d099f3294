// STAND-IN: see BookTextStandIn.h.
#include "BookTextStandIn.h"

#include "Utf8.h"
#include "platform/core/Ansi.h"

namespace {

// ASCII with no line break or NUL: already book text.
bool IsPlainLine(std::string_view text) {
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0' || static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Utf8ToBookText(std::string_view utf8) {
    if (IsPlainLine(utf8)) {
        return std::string(utf8);
    }
    std::u16string text;
    text.reserve(utf8.size());
    bool afterCr = false;
    ForEachCodePoint(utf8, [&](char32_t c) {
        const bool lf = c == U'\n';
        if (lf && afterCr) {
            afterCr = false; // CR LF is one line end
            return;
        }
        afterCr = c == U'\r';
        if (c == U'\r' || lf) {
            text += u' ';
        } else if (c == 0) {
            // dropped
        } else if (c < 0x10000) {
            text += static_cast<char16_t>(c);
        } else {
            const char32_t v = c - 0x10000;
            text += static_cast<char16_t>(0xD800 + (v >> 10));
            text += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    });
    return Utf16ToAnsi(text);
}

std::string AnsiToUtf8(std::string_view ansi) {
    if (IsAscii(ansi)) {
        return std::string(ansi);
    }
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 2);
    for (char16_t c : AnsiToUtf16(ansi)) {
        AppendUtf8(out, c);
    }
    return out;
}
