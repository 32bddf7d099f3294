/*
 * Converts between lasting ids and current positions by counting live bits at three levels: a
 * bitmap, a count for each block of 512 ids, and a running total before each super block of 32768.
 * PositionOf adds the levels up from coarse to fine, and IdAt goes down them the same way. Reset,
 * Append and Remove must keep all three levels and count_ in agreement, because the look-ups rely
 * on them without checking.
 */
#include "LiveIds.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint32_t IdsPerBlock = 512;
constexpr std::uint32_t IdsPerSuperBlock = 512 * 64;

} // namespace

void LiveIds::Reset(int count) {
    const auto n = static_cast<std::uint32_t>(count);
    end_ = n;
    count_ = count;
    live_.assign((n + WordBits - 1) / WordBits, ~std::uint64_t{0});
    // Bits past the end stay 0, so that counting words never sees them: 70 ids give two words, the
    // last with its low 6 bits set. With no ids the test fails and back() is not called on an
    // empty vector.
    if (n % WordBits != 0) {
        live_.back() = (std::uint64_t{1} << (n % WordBits)) - 1;
    }
    blockLive_.assign((n + IdsPerBlock - 1) / IdsPerBlock, IdsPerBlock);
    if (n % IdsPerBlock != 0) {
        blockLive_.back() = static_cast<std::uint16_t>(n % IdsPerBlock);
    }
    liveBefore_.resize((n + IdsPerSuperBlock - 1) / IdsPerSuperBlock);
    for (std::size_t i = 0; i < liveBefore_.size(); ++i) {
        liveBefore_[i] = static_cast<std::uint32_t>(i) * IdsPerSuperBlock;
    }
    live_.shrink_to_fit();
    blockLive_.shrink_to_fit();
    liveBefore_.shrink_to_fit();
}

std::uint32_t LiveIds::Append() {
    if (end_ == UINT32_MAX) {
        throw std::length_error("List capacity overflow");
    }
    const std::uint32_t id = end_++;
    if (id % WordBits == 0) {
        live_.push_back(0);
    }
    if (id % IdsPerBlock == 0) {
        blockLive_.push_back(0);
    }
    // count_ is read before it grows, so it is the number of live ids below this new one.
    if (id % IdsPerSuperBlock == 0) {
        liveBefore_.push_back(static_cast<std::uint32_t>(count_));
    }
    live_[id / WordBits] |= std::uint64_t{1} << (id % WordBits);
    ++blockLive_[id / IdsPerBlock];
    ++count_;
    return id;
}

bool LiveIds::IsLive(std::uint32_t id) const {
    return id < end_ && (live_[id / WordBits] >> (id % WordBits) & 1) != 0;
}

void LiveIds::Remove(std::uint32_t id) {
    // Removing an id twice would lower the counts twice, so a dead or unknown id throws before
    // anything changes.
    if (!IsLive(id)) {
        throw std::out_of_range("No such id");
    }
    live_[id / WordBits] &= ~(std::uint64_t{1} << (id % WordBits));
    --blockLive_[id / IdsPerBlock];
    for (std::size_t s = id / IdsPerSuperBlock + 1; s < liveBefore_.size(); ++s) {
        --liveBefore_[s];
    }
    --count_;
}

// With all ids live, id 33000 gives 32768 from the super block, no whole blocks, 192 from three
// words and 40 from the bits below it. The id must be below End(); for a removed one the result is
// the number of live ids below it.
int LiveIds::PositionOf(std::uint32_t id) const {
    const std::uint32_t superBlock = id / IdsPerSuperBlock;
    const std::uint32_t block = id / IdsPerBlock;
    const std::uint32_t word = id / WordBits;
    std::uint32_t position = liveBefore_[superBlock];
    for (std::uint32_t b = superBlock * SuperBlockBlocks; b < block; ++b) {
        position += blockLive_[b];
    }
    for (std::uint32_t w = block * BlockWords; w < word; ++w) {
        position += static_cast<std::uint32_t>(std::popcount(live_[w]));
    }
    const std::uint64_t below = (std::uint64_t{1} << (id % WordBits)) - 1;
    position += static_cast<std::uint32_t>(std::popcount(live_[word] & below));
    return static_cast<int>(position);
}

std::uint32_t LiveIds::IdAt(int position) const {
    if (position < 0 || position >= count_) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(position) + ")");
    }
    auto left = static_cast<std::uint32_t>(position);
    // The last super block with no more live ids before it than `position`.
    const auto after = std::upper_bound(liveBefore_.begin(), liveBefore_.end(), left);
    // liveBefore_[0] stays 0, so there is an entry to step back to. Where emptied super blocks
    // repeat a total, upper_bound passes them and lands on the last, which holds the id.
    const auto superBlock = static_cast<std::uint32_t>(after - liveBefore_.begin() - 1);
    left -= liveBefore_[superBlock];
    std::uint32_t block = superBlock * SuperBlockBlocks;
    // Needs no end check: position is below count_, so a later block must hold the id. Empty
    // blocks are passed even when left is 0.
    while (left >= blockLive_[block]) {
        left -= blockLive_[block++];
    }
    std::uint32_t word = block * BlockWords;
    for (;; ++word) {
        const auto here = static_cast<std::uint32_t>(std::popcount(live_[word]));
        if (left < here) {
            break;
        }
        left -= here;
    }
    std::uint64_t bits = live_[word];
    // For bits 10110 and left 1, the lowest set bit goes, leaving 10100, and the answer is bit 2.
    for (; left > 0; --left) {
        bits &= bits - 1; // drops the lowest live id
    }
    return word * WordBits + static_cast<std::uint32_t>(std::countr_zero(bits));
}

std::size_t LiveIds::MemoryBytes() const {
    return live_.capacity() * sizeof(std::uint64_t) +
           blockLive_.capacity() * sizeof(std::uint16_t) +
           liveBefore_.capacity() * sizeof(std::uint32_t);
}
