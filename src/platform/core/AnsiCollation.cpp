/*
 * Compares Windows-1252 texts by first spelling each one out and then weighing the spelled bytes
 * level by level, a lower level being read only when the higher ones tie. The weights sit in a
 * 256-entry table built at compile time from the groups below and from Fold, so a comparison
 * depends on no locale. The same spelling step, with case folded, prepares a text for
 * MatchesFoldedAnsiText.
 */
#include "AnsiCollation.h"

#include "AnsiFolding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

using namespace ansi_folding;

// The order of unequal texts: signs and controls by byte value, then digits,
// then letters; within a group (small letters only), the plain one first.
constexpr std::string_view DigitGroups[] = {
    "0", "1\xB9", "2\xB2", "3\xB3", "4", "5", "6", "7", "8", "9",
};
// The place in the string becomes the accent weight: in the e group, e gets 0 and é gets 1. æ, œ,
// ß and þ are absent because Spell turns them into two letters before a weight is read.
constexpr std::string_view LetterGroups[] = {
    "a\xE1\xE0\xE2\xE4\xE3\xE5\xAA",
    "b",
    "c\xE7",
    "d\xF0",
    "e\xE9\xE8\xEA\xEB",
    "f\x83",
    "g",
    "h",
    "i\xED\xEC\xEE\xEF",
    "j",
    "k",
    "l",
    "m",
    "n\xF1",
    "o\xF3\xF2\xF4\xF6\xF5\xF8\xBA",
    "p",
    "q",
    "r",
    "s\x9A",
    "t",
    "u\xFA\xF9\xFB\xFC",
    "v",
    "w",
    "x",
    "y\xFD\xFF",
    "z\x9E",
};

using Groups = std::span<const std::string_view>;

struct Weight {
    std::uint16_t base = 0;  // first level
    std::uint8_t accent = 0; // second
    std::uint8_t upper = 0;  // third, when case counts
};

constexpr std::array<Weight, 256> MakeWeights() {
    std::array<Weight, 256> table{};
    std::array<bool, 256> grouped{};
    for (const Groups groups : {Groups(DigitGroups), Groups(LetterGroups)}) {
        for (const std::string_view group : groups) {
            for (const char c : group) {
                grouped[static_cast<Byte>(c)] = true;
            }
        }
    }
    std::uint16_t base = 0;
    for (unsigned b = 0; b < 256; ++b) {
        if (Fold(static_cast<Byte>(b)) == b && !grouped[b]) {
            table[b] = {++base, 0, 0};
        }
    }
    auto place = [&](std::string_view group) {
        ++base;
        std::uint8_t accent = 0;
        for (const char c : group) {
            table[static_cast<Byte>(c)] = {base, accent++, 0};
        }
    };
    for (const Groups groups : {Groups(DigitGroups), Groups(LetterGroups)}) {
        for (const std::string_view group : groups) {
            place(group);
        }
    }
    // Has to run last, as it copies finished weights: É takes the base and accent of é and differs
    // only in upper.
    for (unsigned b = 0; b < 256; ++b) {
        const Byte folded = Fold(static_cast<Byte>(b));
        if (folded != b) {
            table[b] = table[folded];
            table[b].upper = b == 0x88 ? 0 : 1; // ˆ is ^ whatever the case
        }
    }
    return table;
}

constexpr auto Weights = MakeWeights();

std::string Spell(std::string_view text, const std::array<Spelling, 256>& spellings) {
    std::string units;
    units.reserve(text.size());
    for (const char c : text) {
        const Spelling& s = spellings[static_cast<Byte>(c)];
        units.append(reinterpret_cast<const char*>(s.units.data()), s.count);
    }
    return units;
}

// Compares the two spelled texts at one level: -1, 0 or 1.
template <typename Level> int CompareAt(const std::string& a, const std::string& b, Level level) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int wa = level(Weights[static_cast<Byte>(a[i])]);
        const int wb = level(Weights[static_cast<Byte>(b[i])]);
        if (wa != wb) {
            return wa < wb ? -1 : 1;
        }
    }
    // Lengths can differ only at the base level, since a tie there already requires equal lengths.
    // A text that begins the other sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int CompareAnsiTexts(DWORD flags, std::string_view text1, std::string_view text2) {
    if ((flags & ~NORM_IGNORECASE) != 0) {
        return 0;
    }
    const std::string a = Spell(text1, Spellings);
    const std::string b = Spell(text2, Spellings);
    int order = CompareAt(a, b, [](const Weight& w) { return w.base; });
    // Accents outrank case across the whole text: "E" sorts before "é" because accent 0 against 1
    // decides before upper is looked at.
    if (order == 0) {
        order = CompareAt(a, b, [](const Weight& w) { return w.accent; });
    }
    if (order == 0 && (flags & NORM_IGNORECASE) == 0) {
        order = CompareAt(a, b, [](const Weight& w) { return w.upper; });
    }
    return order < 0 ? CSTR_LESS_THAN : order > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

// Each folded unit has its own pair of base and accent, so equal results mean equal texts when
// case is ignored.
std::string FoldAnsiText(std::string_view text) {
    return Spell(text, FoldedSpellings);
}
