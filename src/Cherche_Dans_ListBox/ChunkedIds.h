#pragma once
// Ids in an order of the index's choosing, kept in chunks of at most 1024:
// an insertion or a removal moves the ids of one chunk, never the whole
// order, and each chunk knows its smallest id, so the smallest id of a long
// stretch costs one look per chunk.
#include <cstddef>
#include <cstdint>
#include <vector>

class ChunkedIds {
public:
    // A place between two ids: before the id at `offset` of chunk `chunk`.
    struct Place {
        std::size_t chunk = 0;
        std::size_t offset = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    static constexpr std::uint32_t None = UINT32_MAX;

    // Replaces the content with `ordered`.
    void Assign(const std::vector<std::uint32_t>& ordered);
    void Clear();

    std::size_t Size() const { return size_; }
    Place Begin() const { return {0, 0}; }
    Place End() const { return {chunks_.size(), 0}; }

    // The first place whose id is not `before` the target; `before` holds
    // for a prefix of the order.
    template <typename Before> Place FirstNotBefore(Before before) const;

    std::uint32_t At(Place place) const { return chunks_[place.chunk].ids[place.offset]; }
    void Insert(Place place, std::uint32_t id);
    void Erase(Place place);

    // The smallest id in [from, to), or None.
    std::uint32_t MinIn(Place from, Place to) const;
    // How many ids lie in [from, to).
    std::size_t CountIn(Place from, Place to) const;
    // Calls visit(id) for each id in [from, to), in order.
    template <typename Visit> void ForEach(Place from, Place to, Visit visit) const;
    // Gives every id a new value that keeps the ids' order (new = renumber(old)).
    template <typename Renumber> void RenumberAll(Renumber renumber);

    std::size_t MemoryBytes() const;

private:
    struct Chunk {
        std::vector<std::uint32_t> ids;
        std::uint32_t min = None;
    };
    static constexpr std::size_t Full = 1024;
    static constexpr std::size_t Filled = 512; // what Assign puts in a chunk

    void UpdateMin(Chunk& chunk);

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
};

template <typename Before> ChunkedIds::Place ChunkedIds::FirstNotBefore(Before before) const {
    // The chunks whose first id is before the target come first.
    std::size_t lo = 0;
    std::size_t hi = chunks_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (before(chunks_[mid].ids.front())) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo == 0) {
        return Begin();
    }
    // The target lies in chunk lo - 1, or at the start of chunk lo.
    const std::vector<std::uint32_t>& ids = chunks_[lo - 1].ids;
    std::size_t first = 1; // ids.front() is before
    std::size_t last = ids.size();
    while (first < last) {
        const std::size_t mid = first + (last - first) / 2;
        if (before(ids[mid])) {
            first = mid + 1;
        } else {
            last = mid;
        }
    }
    return first == ids.size() ? Place{lo, 0} : Place{lo - 1, first};
}

template <typename Visit> void ChunkedIds::ForEach(Place from, Place to, Visit visit) const {
    for (Place at = from; at.chunk < to.chunk || (at.chunk == to.chunk && at.offset < to.offset);) {
        const std::vector<std::uint32_t>& ids = chunks_[at.chunk].ids;
        const std::size_t stop = at.chunk == to.chunk ? to.offset : ids.size();
        for (std::size_t i = at.offset; i < stop; ++i) {
            visit(ids[i]);
        }
        at = {at.chunk + 1, 0};
    }
}

template <typename Renumber> void ChunkedIds::RenumberAll(Renumber renumber) {
    for (Chunk& chunk : chunks_) {
        for (std::uint32_t& id : chunk.ids) {
            id = renumber(id);
        }
        chunk.min = renumber(chunk.min);
    }
}
