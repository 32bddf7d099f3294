#pragma once
// An index of a list's names for the name search: the names in the order of
// their keys (NameKey.h), so that the names a text begins are one stretch of
// that order, and the first of them in list order is the smallest id there.
// It gives exactly what the plain scan gives: the first name in list order
// that begins with the text (NameKey::BeginsWith).
//
// The list's owner keeps it in step: Rebuild (or Adopt a build) after a
// bulk change, Added after an append, Removing before a removal, Replacing
// and Replaced around a replacement.
#include "ChunkedIds.h"
#include "LiveIds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class IndexBuild;
class TStrings;

class NameIndex {
public:
    // Indexes `names`, which must outlive it; empty until Rebuild.
    explicit NameIndex(const TStrings& names) : names_(names) {}

    void Rebuild();
    // Takes the orders of a finished build of the same names, unchanged
    // since it started.
    void Adopt(IndexBuild& build);
    void Clear();
    void Added();
    void Removing(int position);
    void Replacing(int position);
    void Replaced(int position);

    // Position of the first name that begins with `text`, or -1.
    int FirstBeginningWith(std::string_view text) const;

    std::size_t MemoryBytes() const;

private:
    // Names whose bytes and key units go in step, and the others, which
    // must be checked name by name.
    ChunkedIds& OrderOf(std::string_view name);
    std::string_view NameOf(std::uint32_t id) const;
    // Where (name, id) stands, or would stand, in `order`.
    ChunkedIds::Place PlaceOf(const ChunkedIds& order, std::string_view name,
                              std::uint32_t id) const;
    // The stretch of `order` whose keys begin with `key`; whose keys equal it
    // when `whole`.
    std::pair<ChunkedIds::Place, ChunkedIds::Place> Stretch(const ChunkedIds& order,
                                                            std::string_view key, bool whole) const;
    void Insert(std::uint32_t id);
    void Erase(std::uint32_t id);
    void CompactIds();

    const TStrings& names_;
    LiveIds ids_;
    ChunkedIds regular_;
    ChunkedIds irregular_;
};
