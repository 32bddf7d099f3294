/*
 * Decodes, checks, repairs and converts UTF-8 text. NextCodePoint holds the rules for well-formed
 * sequences, and the conversions to UTF-16 and to small letters walk a text through it by
 * ForEachCodePoint. It reports bad input as U+FFFD rather than failing, so callers that must tell
 * an error from a genuine U+FFFD look at the source bytes. AppendUtf8 is the encoder for both the
 * repair and the way back from UTF-16.
 */
#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Where the run of ASCII bytes from `pos` ends, passed eight at a time.
std::size_t EndOfAscii(std::string_view text, std::size_t pos) {
    // The mask tests the top bit of all eight bytes at once, so byte order does not matter. The
    // loop below then finds the exact byte in the word that stopped this one, or walks the last
    // few bytes.
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        if (word & 0x8080808080808080ull) {
            break;
        }
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

} // namespace

bool IsAscii(std::string_view text) {
    return EndOfAscii(text, 0) == text.size();
}

// Needs pos < text.size(). The lead byte is consumed whatever it is, so a loop over a text always
// advances. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) {
        return lead;
    }
    int length;
    char32_t c;
    // The range the second byte must fall in rules out overlong forms,
    // surrogates and values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out: they could only encode values below 0x80, which take one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) {
            // E0 A0 80 is U+0800, the first value that needs three bytes.
            low = 0xA0;
        } else if (lead == 0xED) {
            // ED 9F BF is U+D7FF, the last value before the surrogates.
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) {
            // F0 90 80 80 is U+10000, the first value that needs four bytes.
            low = 0x90;
        } else if (lead == 0xF4) {
            // F4 8F BF BF is U+10FFFF, the last code point.
            high = 0x8F;
        }
    } else {
        return ReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) {
            return ReplacementCharacter;
        }
        const unsigned char b = byte(pos);
        // pos still points at b, so E2 41 reads as U+FFFD and then 'A' rather than losing the
        // letter.
        if (i == 1 ? (b < low || b > high) : !IsContinuation(b)) {
            return ReplacementCharacter; // b starts the next sequence
        }
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            pos = EndOfAscii(text, pos + 1);
            continue;
        }
        // The two-byte forms (Latin letters with accents) straight away.
        if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < text.size() &&
            IsContinuation(static_cast<unsigned char>(text[pos + 1]))) {
            pos += 2;
            continue;
        }
        const std::size_t start = pos;
        // A correctly encoded U+FFFD decodes to the same value as an error; only its three source
        // bytes set it apart.
        if (NextCodePoint(text, pos) == ReplacementCharacter &&
            text.substr(start, pos - start) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = NextCodePoint(text, pos);
        // A genuine U+FFFD also comes this way and is written back as the same three bytes. A
        // stray byte grows from one byte to three, so the text can get longer.
        if (c == ReplacementCharacter) {
            AppendUtf8(out, c);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

// Encodes c without checking it, so surrogates must be replaced beforehand, as Utf16ToUtf8 does.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Always enough: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    ForEachCodePoint(utf8, [&out](char32_t c) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Only this unit is replaced; after an unpaired high surrogate the next unit is still
            // read in its own turn.
            c = ReplacementCharacter;
        }
        AppendUtf8(out, c);
    }
    return out;
}

char32_t SmallLetter(char32_t c) {
    // 0xD7 is the multiplication sign and 0x3A2 is unassigned, so both stay as they are.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0) {
        return c + 1;
    }
    return c;
}

std::u32string SmallLetters(std::string_view utf8) {
    std::u32string small;
    ForEachCodePoint(utf8, [&small](char32_t c) { small.push_back(SmallLetter(c)); });
    return small;
}
