/*
 * Keeps a long ordered list of ids as a row of short vectors, each with its smallest id cached.
 * Assign fills the row, Insert and Erase keep the chunks small and their minimums right, and MinIn
 * and CountIn use whole-chunk figures between the two ends of a range. No chunk stays empty,
 * because FirstNotBefore reads the first id of the chunks it probes. An Insert or Erase can shift
 * ids or whole chunks, so a place found earlier may no longer point at the same id.
 */
#include "ChunkedIds.h"

#include <algorithm>

void ChunkedIds::Assign(const std::vector<std::uint32_t>& ordered) {
    chunks_.clear();
    chunks_.reserve(ordered.size() / Filled + 1);
    // Chunks start half full to leave room for insertions: 1300 ids become chunks of 512, 512 and
    // 276.
    for (std::size_t at = 0; at < ordered.size(); at += Filled) {
        const auto from = ordered.begin() + static_cast<std::ptrdiff_t>(at);
        const auto to =
            ordered.begin() + static_cast<std::ptrdiff_t>(std::min(ordered.size(), at + Filled));
        Chunk& chunk = chunks_.emplace_back();
        chunk.ids.assign(from, to);
        UpdateMin(chunk);
    }
    size_ = ordered.size();
}

void ChunkedIds::Clear() {
    chunks_ = {};
    size_ = 0;
}

void ChunkedIds::UpdateMin(Chunk& chunk) {
    chunk.min = chunk.ids.empty() ? None : *std::min_element(chunk.ids.begin(), chunk.ids.end());
}

void ChunkedIds::Insert(Place place, std::uint32_t id) {
    if (chunks_.empty()) {
        chunks_.emplace_back();
        place = {0, 0};
    } else if (place.chunk == chunks_.size()) {
        // The end place names no chunk, so the id is appended to the last one.
        place = {chunks_.size() - 1, chunks_.back().ids.size()};
    }
    Chunk& chunk = chunks_[place.chunk];
    chunk.ids.insert(chunk.ids.begin() + static_cast<std::ptrdiff_t>(place.offset), id);
    chunk.min = std::min(chunk.min, id);
    ++size_;
    if (chunk.ids.size() >= Full) {
        // Split in two halves: the next insertions there move half as much.
        Chunk second;
        const auto half = chunk.ids.begin() + static_cast<std::ptrdiff_t>(Full / 2);
        second.ids.assign(half, chunk.ids.end());
        chunk.ids.erase(half, chunk.ids.end());
        UpdateMin(chunk);
        UpdateMin(second);
        // Growing chunks_ can move its elements, so the reference chunk must not be used after
        // this.
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk) + 1,
                       std::move(second));
    }
}

void ChunkedIds::Erase(Place place) {
    Chunk& chunk = chunks_[place.chunk];
    const std::uint32_t id = chunk.ids[place.offset];
    chunk.ids.erase(chunk.ids.begin() + static_cast<std::ptrdiff_t>(place.offset));
    --size_;
    if (chunk.ids.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk));
    } else if (id == chunk.min) {
        UpdateMin(chunk);
    }
}

std::uint32_t ChunkedIds::MinIn(Place from, Place to) const {
    std::uint32_t min = None;
    if (from.chunk == to.chunk) {
        ForEach(from, to, [&min](std::uint32_t id) { min = std::min(min, id); });
        return min;
    }
    // Partial chunks at both ends, whole ones between.
    ForEach(from, {from.chunk + 1, 0}, [&min](std::uint32_t id) { min = std::min(min, id); });
    for (std::size_t c = from.chunk + 1; c < to.chunk; ++c) {
        min = std::min(min, chunks_[c].min);
    }
    // When to is End(), this range is empty and no chunk is read.
    ForEach({to.chunk, 0}, to, [&min](std::uint32_t id) { min = std::min(min, id); });
    return min;
}

std::size_t ChunkedIds::CountIn(Place from, Place to) const {
    if (from.chunk == to.chunk) {
        return to.offset - from.offset;
    }
    // With chunks of 512, from {0, 500} to {2, 10} gives 12 + 10 here and 512 from the chunk
    // between, 534 in all.
    std::size_t count = chunks_[from.chunk].ids.size() - from.offset + to.offset;
    for (std::size_t c = from.chunk + 1; c < to.chunk; ++c) {
        count += chunks_[c].ids.size();
    }
    return count;
}

std::size_t ChunkedIds::MemoryBytes() const {
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : chunks_) {
        bytes += chunk.ids.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}
