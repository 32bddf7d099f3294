// Windows-1252 from tables: the code page, and Windows' best fit as measured.
#include "Ansi.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The table of these pairs has to be sorted by rising unit, because EncodeAboveLatin1 finds its
// entry by binary search.
struct BestFitPair {
    char16_t unit;
    std::uint8_t byte;
};

#include "BestFitTable.inc"

// Bytes 0x80-0x9F. The five bytes Windows-1252 leaves undefined keep their own
// value (a C1 control) so that they survive a round trip.
constexpr std::array<char16_t, 32> HighBlock = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr std::array<char16_t, 256> MakeDecodeTable() {
    std::array<char16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = static_cast<char16_t>(b);
    }
    // Only 0x80 to 0x9F depart from the identity filled in above: 0x80 becomes U+20AC, while 0xE9
    // stays U+00E9.
    for (unsigned i = 0; i < HighBlock.size(); ++i) {
        table[0x80 + i] = HighBlock[i];
    }
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

// Byte for each character below U+0100; 0 where there is none (except NUL).
constexpr std::array<std::uint8_t, 256> MakeLatinEncodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        // Bytes that decode to U+0100 or above are left to EncodeAboveLatin1. Byte 0x80 is one, so
        // the entry for U+0080 stays 0, while U+0081 gets its byte 0x81.
        if (DecodeTable[b] < 0x100) {
            table[DecodeTable[b]] = static_cast<std::uint8_t>(b);
        }
    }
    return table;
}

constexpr auto LatinEncodeTable = MakeLatinEncodeTable();

// Expects a unit from U+0100 up. The exact bytes are tried before the best fit, so a character
// with its own byte is never replaced by a lookalike.
char EncodeAboveLatin1(char16_t c) {
    for (unsigned i = 0; i < HighBlock.size(); ++i) {
        if (HighBlock[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    const auto* end = std::end(BestFitTable);
    const auto* fit =
        std::lower_bound(std::begin(BestFitTable), end, c,
                         [](const BestFitPair& pair, char16_t unit) { return pair.unit < unit; });
    // The search stops at the first unit not below c, which may be a different character or the
    // end, so both are checked before the byte is used.
    return fit != end && fit->unit == c ? static_cast<char>(fit->byte) : '?';
}

} // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out(ansi.size(), u'\0');
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        out[i] = DecodeTable[static_cast<unsigned char>(ansi[i])];
    }
    return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (c < 0x100) {
            const std::uint8_t b = LatinEncodeTable[c];
            // A 0 from the table means no byte unless the unit is NUL itself: U+0080 gives '?',
            // U+0000 gives a zero byte.
            out += (b != 0 || c == 0) ? static_cast<char>(b) : '?';
        } else {
            out += EncodeAboveLatin1(c);
        }
    }
    return out;
}
