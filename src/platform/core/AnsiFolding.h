#pragma once
// How Windows reads Windows-1252 bytes when it compares texts: the soft hyphen
// and NUL are nothing, æ œ ß þ (Æ Œ Þ) are two letters, and ignoring case a
// letter is its small one. In a header so that the name search's inner loop
// (MatchesFoldedAnsiText, once per name at every keystroke) is inlined.
#include <array>
#include <cstddef>
#include <string_view>

namespace ansi_folding {

using Byte = unsigned char;

inline constexpr Byte SoftHyphen = 0xAD;
inline constexpr Byte Nul = 0x00;

// The one byte each case pair is known by: its small letter (and ^ for ˆ).
constexpr Byte Fold(Byte b) {
    if (b >= 'A' && b <= 'Z') {
        return b + 0x20;
    }
    if (b == 0x8A || b == 0x8C || b == 0x8E) { // Š Œ Ž
        return b + 0x10;
    }
    if (b == 0x9F) { // Ÿ
        return 0xFF;
    }
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) { // À-Þ but ×
        return b + 0x20;
    }
    if (b == 0x88) { // ˆ
        return '^';
    }
    return b;
}

// How a byte reads: nothing (the soft hyphen), itself, or two letters.
struct Spelling {
    Byte count = 1;
    std::array<Byte, 2> units{};
};

constexpr Spelling SpellingOf(Byte b) {
    switch (b) {
    case Nul:
    case SoftHyphen:
        return {0, {}};
    case 0xC6: // Æ
        return {2, {'A', 'E'}};
    case 0xE6: // æ
        return {2, {'a', 'e'}};
    case 0x8C: // Œ
        return {2, {'O', 'E'}};
    case 0x9C: // œ
        return {2, {'o', 'e'}};
    case 0xDF: // ß
        return {2, {'s', 's'}};
    case 0xDE: // Þ
        return {2, {'T', 'H'}};
    case 0xFE: // þ
        return {2, {'t', 'h'}};
    default:
        return {1, {b, 0}};
    }
}

template <bool Folded> constexpr std::array<Spelling, 256> MakeSpellings() {
    std::array<Spelling, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        Spelling s = SpellingOf(static_cast<Byte>(b));
        if (Folded) {
            for (Byte& unit : s.units) {
                unit = Fold(unit);
            }
        }
        table[b] = s;
    }
    return table;
}

inline constexpr auto Spellings = MakeSpellings<false>();
inline constexpr auto FoldedSpellings = MakeSpellings<true>();

} // namespace ansi_folding

// True when `other` spells `folded` (made by FoldAnsiText), case ignored.
inline bool MatchesFoldedAnsiText(std::string_view folded, std::string_view other) {
    const auto* units = reinterpret_cast<const ansi_folding::Byte*>(folded.data());
    const std::size_t count = folded.size();
    std::size_t k = 0;
    for (const char c : other) {
        const ansi_folding::Spelling& s =
            ansi_folding::FoldedSpellings[static_cast<ansi_folding::Byte>(c)];
        if (s.count == 1) [[likely]] {
            if (k == count || s.units[0] != units[k]) {
                return false;
            }
            ++k;
            continue;
        }
        for (ansi_folding::Byte j = 0; j < s.count; ++j) {
            if (k == count || s.units[j] != units[k]) {
                return false;
            }
            ++k;
        }
    }
    return k == count;
}
