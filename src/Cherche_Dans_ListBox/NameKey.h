#pragma once
// The order the name index keeps: each name read as the search's comparison
// reads it ignoring case (platform/core/CompareString.h), one unit a
// letter: case folded, soft hyphen and NUL dropped, æ œ ß þ (and their
// capitals) spelled as two letters. Two texts compare equal exactly when
// their keys are equal, and a text begins a name's key exactly when the
// name's key starts with the text's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NameKey {

// The whole key of a text.
std::string Of(std::string_view text);

// True when some byte of `name` reads as no unit or as two: only there may
// the name's bytes and units fall out of step.
bool IsIrregular(std::string_view name);

// The name's key, cut to key.size() units, against `key`: < 0, 0 or > 0.
int ComparePrefix(std::string_view name, std::string_view key);

// True when some beginning of `name`, a whole number of its bytes, reads as
// `key` exactly: the name begins with the text whose key it is, as the
// comparison reads them. ("oe" begins "\x8Cuvre", "\x9C" begins "oeil", "o"
// does not begin "\x8Cuvre": no whole byte of it reads as "o".)
bool BeginsWith(std::string_view name, std::string_view key);

// The name's whole key against `key`.
int Compare(std::string_view name, std::string_view key);

// The keys of two names.
int CompareNames(std::string_view a, std::string_view b);

// The first eight units of the name's key, the first in the highest byte,
// zeros past its end: orders as the keys' first eight units do.
std::uint64_t Head(std::string_view name);

// Units [depth, depth + 8) of the name's key, packed as Head packs the
// first eight.
std::uint64_t Chunk(std::string_view name, std::size_t depth);

// The same for a name that is not irregular: byte i is unit i.
std::uint64_t RegularChunk(std::string_view name, std::size_t depth);

} // namespace NameKey
