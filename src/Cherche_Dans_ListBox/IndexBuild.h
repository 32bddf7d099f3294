#pragma once
// Sorts a list's names into the name index's two orders (NameIndex.h) a step
// at a time, so that a long list can be sorted while the message loop is
// idle: a keystroke never waits for more than one step.
//
// The keys are compared as bytes, eight units at a time: the names are
// sorted by the units [depth, depth + 8) of their keys (a radix sort, which
// keeps list order between equal units), then each run of names equal so
// far is sorted on the next eight. Names sharing a long beginning cost a
// few cheap passes, not a whole-name comparison at every step.
//
// The list must not change while a build runs: its owner drops the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TStrings;

class IndexBuild {
public:
    // Sorts `names`, which must outlive the build.
    explicit IndexBuild(const TStrings& names);

    // Does one step of the work; true once both orders are sorted.
    bool Step();
    bool Done() const { return summarized_ == count_ && work_.empty() && !sorting_; }

    // The positions of the names whose bytes and key units go in step, and
    // of the others, each by key, then position. Read once done.
    std::vector<std::uint32_t>& Regular() { return regular_; }
    std::vector<std::uint32_t>& Irregular() { return irregular_; }

private:
    struct Range {
        std::uint32_t from;
        std::uint32_t to;
        std::uint32_t depth; // key units already equal across the range
        bool irregular;
    };
    struct Entry {
        std::uint64_t units;
        std::uint32_t id;
    };

    void Summarize(std::uint32_t until);
    // A part of the sort of range_, about `budget` names' worth; returns
    // what it did.
    std::size_t SortSome(std::size_t budget);
    void Fill(std::size_t until);
    void CountBytes(std::size_t until);
    void RadixPass(int byte, std::size_t until);
    // The range sorted: its ids in place, its runs of equal units to sort on.
    void Finish(std::size_t until);

    const TStrings& names_;
    std::uint32_t count_;
    std::uint32_t summarized_ = 0;
    std::vector<std::uint32_t> regular_;
    std::vector<std::uint32_t> irregular_;
    std::vector<Range> work_;
    // The range being sorted: its entries filled, counted, moved by each
    // radix pass, then put back, each a piece at a time: `done_` entries of
    // the current stage are.
    bool sorting_ = false;
    Range range_{};
    int stage_ = 0;
    std::size_t done_ = 0;
    std::size_t runStart_ = 0;
    std::array<std::array<std::uint32_t, 256>, 8> counts_{};
    // Room for the largest range, made once and never cleared: the first
    // touch of each page is spread over the steps that fill it.
    std::unique_ptr<Entry[]> entries_;
    std::unique_ptr<Entry[]> spare_;
    std::size_t room_ = 0;
    std::size_t size_ = 0; // entries of the current range
};
