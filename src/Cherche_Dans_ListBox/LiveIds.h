#pragma once
// Numbers that stay with a list's items while items before them come and go:
// each item gets the next id when it is appended, so ids grow in list order,
// and an item's position is the number of live ids below its own.
#include <cstdint>
#include <vector>

class LiveIds {
public:
    // Items 0 to count - 1, with ids equal to their positions.
    void Reset(int count);
    // The id of an item appended at the end.
    std::uint32_t Append();
    // The item goes; positions after it move up by one.
    void Remove(std::uint32_t id);

    int Count() const { return count_; }
    // One past the highest id handed out.
    std::uint32_t End() const { return end_; }
    bool IsLive(std::uint32_t id) const;

    std::uint32_t IdAt(int position) const;
    int PositionOf(std::uint32_t id) const;

    std::size_t MemoryBytes() const;

private:
    static constexpr int WordBits = 64;
    static constexpr int BlockWords = 8;        // 512 ids a block
    static constexpr int SuperBlockBlocks = 64; // 32768 ids a super block

    std::vector<std::uint64_t> live_;       // one bit an id
    std::vector<std::uint16_t> blockLive_;  // live ids in each block
    std::vector<std::uint32_t> liveBefore_; // live ids before each super block
    std::uint32_t end_ = 0;
    int count_ = 0;
};
