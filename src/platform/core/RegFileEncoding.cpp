/*
 * Converts settings file bytes to ANSI lines and ANSI text back to the file's byte form, with
 * UTF-16 as the middle step for every encoding but ANSI. The value DetectRegEncoding finds in the
 * whole file is what splitting, decoding and encoding must then be given. No state is kept between
 * calls. SplitRegLines returns views into the caller's bytes, so those bytes must outlive the
 * lines.
 */
#include "RegFileEncoding.h"

#include "Ansi.h"

namespace {

constexpr std::string_view Utf16Bom = "\xFF\xFE";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of `s`, so a text shorter than the prefix compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

std::u16string Utf16FromLeBytes(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0'); // a last odd byte is no character
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a low byte of E9 would widen to a negative number and give 0xFFE9
        // instead of 0x00E9, hence the unsigned casts.
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return text;
}

std::string LeBytesFromUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Malformed sequences become U+FFFD, one per byte that starts none.
std::u16string Utf16FromUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Stays 0 for a byte that can start no sequence: 80 to C1 and F5 to FF.
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && c < 0x10000) &&
                !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
        if (!valid) {
            text += u'\uFFFD';
            // One byte only, so that a good character after a broken lead survives: C3 41 gives
            // U+FFFD, then 'A'.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            c -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (c >> 10));
            text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        // Text from the code page holds no surrogates.
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace

RegEncoding DetectRegEncoding(std::string_view bytes) {
    if (StartsWith(bytes, Utf16Bom)) {
        return RegEncoding::Utf16Le;
    }
    if (StartsWith(bytes, Utf8Bom)) {
        return RegEncoding::Utf8Bom;
    }
    // Without a mark, only the 5.00 header at the very start tells UTF-8; the rest, an empty file
    // included, is ANSI.
    return StartsWith(bytes, RegEdit5Header) ? RegEncoding::Utf8 : RegEncoding::Ansi;
}

std::vector<std::string_view> SplitRegLines(std::string_view bytes, RegEncoding encoding) {
    std::vector<std::string_view> lines;
    const std::size_t unit = encoding == RegEncoding::Utf16Le ? 2 : 1;
    std::size_t start = 0;
    // Stepping by whole units keeps a 0A in a high byte from counting as a line end; the zero
    // check below does the same for U+010A, stored as 0A 01.
    for (std::size_t i = 0; i + unit <= bytes.size(); i += unit) {
        if (bytes[i] == '\n' && (unit == 1 || bytes[i + 1] == '\0')) {
            lines.push_back(bytes.substr(start, i + unit - start));
            start = i + unit;
        }
    }
    // A last line without a line end is kept, as is an odd last byte, so the pieces joined give
    // the input again.
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

std::string DecodeRegLine(std::string_view raw, RegEncoding encoding) {
    switch (encoding) {
    case RegEncoding::Ansi:
        return std::string(raw);
    case RegEncoding::Utf8:
    case RegEncoding::Utf8Bom:
        // Lines come without their position, so the mark is looked for on each one.
        if (StartsWith(raw, Utf8Bom)) {
            raw.remove_prefix(Utf8Bom.size());
        }
        return Utf16ToAnsi(Utf16FromUtf8(raw));
    case RegEncoding::Utf16Le:
        if (StartsWith(raw, Utf16Bom)) {
            raw.remove_prefix(Utf16Bom.size());
        }
        return Utf16ToAnsi(Utf16FromLeBytes(raw));
    }
    return std::string(raw);
}

std::string EncodeRegText(std::string_view ansi, RegEncoding encoding) {
    switch (encoding) {
    case RegEncoding::Ansi:
        return std::string(ansi);
    case RegEncoding::Utf8:
    case RegEncoding::Utf8Bom:
        return Utf8FromUtf16(AnsiToUtf16(ansi));
    case RegEncoding::Utf16Le:
        return LeBytesFromUtf16(AnsiToUtf16(ansi));
    }
    return std::string(ansi);
}

std::string AnsiFromUtf16Bytes(std::string_view bytes) {
    return Utf16ToAnsi(Utf16FromLeBytes(bytes));
}

std::string Utf16BytesFromAnsi(std::string_view ansi) {
    return LeBytesFromUtf16(AnsiToUtf16(ansi));
}
