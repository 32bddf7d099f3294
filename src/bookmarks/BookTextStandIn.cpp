// STAND-IN: see BookTextStandIn.h.
#include "BookTextStandIn.h"

#include "Utf8.h"
#include "platform/core/Ansi.h"

#include <array>

namespace {

// Utf16ToAnsi of every character of the Basic Multilingual Plane, worked
// out once: the conversion is then one look-up a character.
const std::string& BmpToAnsi() {
    static const std::string table = [] {
        std::u16string all(0x10000, u'\0');
        for (char32_t c = 0; c < 0x10000; ++c) {
            // A lone surrogate is no character: '?' as Windows gives it.
            all[c] = (c >= 0xD800 && c <= 0xDFFF) ? u'\xFFFD' : static_cast<char16_t>(c);
        }
        return Utf16ToAnsi(all);
    }();
    return table;
}

const std::array<std::string, 256>& AnsiToUtf8Table() {
    static const std::array<std::string, 256> table = [] {
        std::string bytes(256, '\0');
        for (std::size_t b = 0; b < 256; ++b) {
            bytes[b] = static_cast<char>(b);
        }
        const std::u16string decoded = AnsiToUtf16(bytes);
        std::array<std::string, 256> utf8;
        for (std::size_t b = 0; b < 256; ++b) {
            AppendUtf8(utf8[b], decoded[b]);
        }
        return utf8;
    }();
    return table;
}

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
    const std::string& toAnsi = BmpToAnsi();
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char byte = utf8[pos];
        if (byte == '\r' || byte == '\n') {
            text += ' '; // CR LF is one line end
            pos += (byte == '\r' && pos + 1 < utf8.size() && utf8[pos + 1] == '\n') ? 2 : 1;
        } else if (byte == '\0') {
            ++pos;
        } else if (static_cast<unsigned char>(byte) < 0x80) {
            text += byte;
            ++pos;
        } else {
            const char32_t c = NextCodePoint(utf8, pos);
            text += c < 0x10000 ? toAnsi[c] : '?'; // beyond the BMP: one '?' for the pair
        }
    }
    return text;
}

std::string AnsiToUtf8(std::string_view ansi) {
    if (IsAscii(ansi)) {
        return std::string(ansi);
    }
    const auto& table = AnsiToUtf8Table();
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 2);
    for (const char c : ansi) {
        out += table[static_cast<unsigned char>(c)];
    }
    return out;
}
