/*
 * Reads names through a folding table as a sequence of units and compares, tests or packs them
 * without building a key string for each name. Units does the walking for most functions, with 0
 * standing for the end of the text. Searches build the key of their text once with Of and pass it
 * to the comparisons, so FoldAnsiText and the table must spell each byte alike.
 */
#include "NameKey.h"

#include "platform/core/AnsiCollation.h"
#include "platform/core/AnsiFolding.h"

#include <array>
#include <utility>

namespace NameKey {

namespace {

using Byte = ansi_folding::Byte;

// The comparison's own reading of each byte, case folded.
constexpr const auto& Table = ansi_folding::FoldedSpellings;

// Walks the units of a text one at a time.
class Units {
public:
    explicit Units(std::string_view text)
        : at_(reinterpret_cast<const Byte*>(text.data())), end_(at_ + text.size()) {}
    // The next unit, or 0 past the end.
    Byte Next() {
        // The second unit of a two-unit byte goes out before another byte is read. 0 means none is
        // waiting.
        if (pending_) {
            return static_cast<Byte>(std::exchange(pending_, 0));
        }
        // A byte with no units falls through both tests and the loop reads on, so a caller never
        // takes it for the end.
        while (at_ != end_) {
            const auto& s = Table[*at_++];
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

std::string Of(std::string_view text) {
    return FoldAnsiText(text);
}

bool IsIrregular(std::string_view name) {
    for (const char c : name) {
        if (Table[static_cast<Byte>(c)].count != 1) {
            return true;
        }
    }
    return false;
}

// Gives 0 for each name whose key starts with `key`, so these names form one stretch in key order.
// An empty key gives 0 for any name.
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

bool BeginsWith(std::string_view name, std::string_view key) {
    std::size_t matched = 0;
    for (const char c : name) {
        // Checked only between bytes: a key that runs out halfway through a two-unit byte fails in
        // the inner loop instead.
        if (matched == key.size()) {
            return true;
        }
        const auto& s = Table[static_cast<Byte>(c)];
        for (int i = 0; i < s.count; ++i) {
            if (matched == key.size() || s.units[i] != static_cast<Byte>(key[matched])) {
                return false; // a byte read past the key's end, or another letter
            }
            ++matched;
        }
    }
    return matched == key.size();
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
        // Equal zeros mean both keys ended together. If one ends first, its 0 is less than the
        // other's unit, so the shorter key sorts first.
        if (x != y || x == 0) {
            return Sign(int(x) - int(y));
        }
    }
}

std::uint64_t Head(std::string_view name) {
    Units units(name);
    std::uint64_t head = 0;
    for (int i = 0; i < 8; ++i) {
        // Next goes on giving 0 past the end, which pads the value: units 0x41, 0x42 alone give
        // 0x4142000000000000.
        head = head << 8 | units.Next();
    }
    return head;
}

std::uint64_t Chunk(std::string_view name, std::size_t depth) {
    Units units(name);
    // Bytes and units may be out of step, so the units before `depth` have to be walked from the
    // start. A key that ends among them has nothing left to pack.
    for (std::size_t i = 0; i < depth; ++i) {
        if (units.Next() == 0) {
            return 0;
        }
    }
    std::uint64_t chunk = 0;
    for (int i = 0; i < 8; ++i) {
        chunk = chunk << 8 | units.Next();
    }
    return chunk;
}

std::uint64_t RegularChunk(std::string_view name, std::size_t depth) {
    const auto* bytes = reinterpret_cast<const Byte*>(name.data());
    std::uint64_t chunk = 0;
    for (std::size_t i = depth; i < depth + 8; ++i) {
        // Goes straight to byte i, whatever the depth, which holds only while each byte of the
        // name reads as one unit.
        chunk = chunk << 8 | (i < name.size() ? Table[bytes[i]].units[0] : 0);
    }
    return chunk;
}

} // namespace NameKey
