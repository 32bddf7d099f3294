// The conversions every system shares; the code page itself is the system's
// (Ansi_posix.cpp, Ansi_win.cpp).
#include "Ansi.h"

#include "Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

namespace {

// How many of the eight bytes at `p` are plain ASCII (from 0x20 to 0x7F)
// before the first that is not.
std::size_t PlainAsciiBytes(const char* p) {
    if constexpr (std::endian::native != std::endian::little) {
        return 0; // the word's lowest byte would not be the first: byte by byte
    }
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t Highs = 0x8080808080808080ull;
    // A byte from 0x80 has its high bit; one below 0x20 lacks it once 0x60
    // is added. Carries only leave bytes from 0xA0, so below the first such
    // byte every mark is right.
    const std::uint64_t other = (word | ~(word + Ones * 0x60)) & Highs;
    return other == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(other)) / 8;
}

// Most texts hold only ASCII and the Latin-1 letters (U+00A0 to U+00FF),
// which are their own bytes in Windows-1252: those go straight through.
// False, with `out` undefined, at anything else (a line break, a NUL, any
// other character, invalid UTF-8), which takes the general way.
bool Latin1ToBookText(std::string_view utf8, std::string& out) {
    out.resize(utf8.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Plain ASCII (no control) is copied eight bytes at a time, up to
        // the first other byte.
        while (i + 8 <= utf8.size()) {
            const std::size_t plain = PlainAsciiBytes(utf8.data() + i);
            std::memcpy(out.data() + n, utf8.data() + i, 8);
            n += plain;
            i += plain;
            if (plain < 8) {
                break;
            }
        }
        if (i == utf8.size()) {
            break;
        }
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            if (b == '\r' || b == '\n' || b == '\0') {
                return false;
            }
            out[n++] = static_cast<char>(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            const unsigned c = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            if (c < 0xA0) {
                return false; // a C1 control: the general way decides
            }
            out[n++] = static_cast<char>(c);
        } else {
            return false;
        }
    }
    out.resize(n);
    return true;
}

} // namespace

std::string Utf8ToBookText(std::string_view utf8) {
    std::string out;
    Utf8ToBookText(utf8, out);
    return out;
}

namespace {

// True when the text went the direct way, each character its own byte.
bool ConvertToBookText(std::string_view utf8, std::string& out) {
    if (Latin1ToBookText(utf8, out)) {
        return true;
    }
    out = Utf16ToBookText(Utf8ToUtf16(utf8));
    return false;
}

} // namespace

void Utf8ToBookText(std::string_view utf8, std::string& out) {
    ConvertToBookText(utf8, out);
}

bool Utf8ToBookTextExactly(std::string_view utf8, std::string& out) {
    // The general way may have replaced characters: only the way back says.
    return ConvertToBookText(utf8, out) || AnsiToUtf8(out) == utf8;
}

std::string AnsiToUtf8(std::string_view ansi) {
    // Bytes below 0x80 and from 0xA0 are the characters of the same value.
    std::string direct;
    direct.reserve(ansi.size() + ansi.size() / 4);
    for (const char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            direct += c;
        } else if (b >= 0xA0) {
            direct += static_cast<char>(0xC0 | b >> 6);
            direct += static_cast<char>(0x80 | (b & 0x3F));
        } else {
            return Utf16ToUtf8(AnsiToUtf16(ansi));
        }
    }
    return direct;
}
