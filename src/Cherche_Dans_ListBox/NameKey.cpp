#include "NameKey.h"

#include <array>
#include <utility>

namespace NameKey {

namespace {

using Byte = unsigned char;

// The same reading as the comparison's own tables; NameKeyTest checks the
// two agree on every byte, every pair of bytes and every two-letter text.
constexpr Byte Folded(Byte b) {
    if (b >= 'A' && b <= 'Z') {
        return static_cast<Byte>(b + 0x20);
    }
    if (b == 0x8A || b == 0x8C || b == 0x8E) { // Š Œ Ž
        return static_cast<Byte>(b + 0x10);
    }
    if (b == 0x9F) { // Ÿ
        return 0xFF;
    }
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) { // À-Þ but ×
        return static_cast<Byte>(b + 0x20);
    }
    if (b == 0x88) { // ˆ reads as ^
        return '^';
    }
    return b;
}

constexpr Spelling Spell(Byte b) {
    switch (b) {
    case 0x00: // NUL
    case 0xAD: // soft hyphen
        return {0, {0, 0}};
    case 0xC6: // Æ
    case 0xE6: // æ
        return {2, {'a', 'e'}};
    case 0x8C: // Œ
    case 0x9C: // œ
        return {2, {'o', 'e'}};
    case 0xDF: // ß
        return {2, {'s', 's'}};
    case 0xDE: // Þ
    case 0xFE: // þ
        return {2, {'t', 'h'}};
    default:
        return {1, {Folded(b), 0}};
    }
}

constexpr std::array<Spelling, 256> MakeTable() {
    std::array<Spelling, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = Spell(static_cast<Byte>(b));
    }
    return table;
}

constexpr std::array<Spelling, 256> Table = MakeTable();

// Walks the units of a text one at a time.
class Units {
public:
    explicit Units(std::string_view text)
        : at_(reinterpret_cast<const Byte*>(text.data())), end_(at_ + text.size()) {}
    // The next unit, or 0 past the end.
    Byte Next() {
        if (pending_) {
            return static_cast<Byte>(std::exchange(pending_, 0));
        }
        while (at_ != end_) {
            const Spelling& s = Table[*at_++];
            if (s.count == 1) [[likely]] {
                return s.units[0];
            }
            if (s.count == 2) {
                pending_ = s.units[1];
                return s.units[0];
            }
        }
        return 0;
    }

private:
    const Byte* at_;
    const Byte* end_;
    int pending_ = 0;
};

int Sign(int difference) {
    return (difference > 0) - (difference < 0);
}

} // namespace

const Spelling& Of(unsigned char byte) {
    return Table[byte];
}

std::string Of(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    Units units(text);
    for (Byte u = units.Next(); u != 0; u = units.Next()) {
        key += static_cast<char>(u);
    }
    return key;
}

bool IsIrregular(std::string_view name) {
    for (const char c : name) {
        if (Table[static_cast<Byte>(c)].count != 1) {
            return true;
        }
    }
    return false;
}

int ComparePrefix(std::string_view name, std::string_view key) {
    Units units(name);
    for (const char k : key) {
        const Byte u = units.Next();
        if (u != static_cast<Byte>(k)) {
            return u == 0 ? -1 : Sign(int(u) - int(static_cast<Byte>(k)));
        }
    }
    return 0;
}

int Compare(std::string_view name, std::string_view key) {
    Units units(name);
    for (const char k : key) {
        const Byte u = units.Next();
        if (u != static_cast<Byte>(k)) {
            return u == 0 ? -1 : Sign(int(u) - int(static_cast<Byte>(k)));
        }
    }
    // The first key.size() units are equal: a longer name sorts after.
    return units.Next() == 0 ? 0 : 1;
}

int CompareNames(std::string_view a, std::string_view b) {
    Units ua(a);
    Units ub(b);
    for (;;) {
        const Byte x = ua.Next();
        const Byte y = ub.Next();
        if (x != y || x == 0) {
            return Sign(int(x) - int(y));
        }
    }
}

std::uint64_t Head(std::string_view name) {
    Units units(name);
    std::uint64_t head = 0;
    for (int i = 0; i < 8; ++i) {
        head = head << 8 | units.Next();
    }
    return head;
}

Summary Summarize(std::string_view name) {
    const auto* at = reinterpret_cast<const Byte*>(name.data());
    const auto* const end = at + name.size();
    std::uint64_t head = 0;
    int units = 0;
    bool irregular = false;
    for (; at != end && units < 8; ++at) {
        const Spelling& s = Table[*at];
        irregular |= s.count != 1;
        for (int i = 0; i < s.count && units < 8; ++i, ++units) {
            head = head << 8 | s.units[i];
        }
    }
    for (; at != end; ++at) {
        irregular |= Table[*at].count != 1;
    }
    return {units == 0 ? 0 : head << (8 * (8 - units)), irregular};
}

} // namespace NameKey
