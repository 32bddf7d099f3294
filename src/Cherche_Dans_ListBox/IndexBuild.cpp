/*
 * Orders list positions by name key in resumable steps, one for each call to Step. The first calls
 * split the positions into a regular and an irregular vector; from then on work_ is a stack of
 * ranges still to be sorted. SortSome takes one range at a time through its stages, and Finish
 * pushes back the runs that need eight more units. Where a call leaves off is kept in members
 * (stage_, done_, runStart_, counts_), so the next call goes on from there.
 */
#include "IndexBuild.h"

#include "NameKey.h"
#include "platform/core/TStrings.h"

#include <algorithm>
#include <utility>

namespace {

// About this many names are read or moved in a step: a few milliseconds.
constexpr std::size_t StepNames = 1 << 17;
// Below this many names a comparison sort beats the radix sort's counts.
constexpr std::size_t RadixFrom = 64;
// The stages of a range's sort: its entries filled, their bytes counted,
// the radix passes (stage 0 to 7: the byte moved on), the ids put back.
constexpr int Filling = -2;
constexpr int Counting = -1;
constexpr int PuttingBack = 8;

// Byte 0 holds the eighth unit and byte 7 the first, so passes going from 0 up to 7 leave the
// first unit deciding the order.
int ByteOf(std::uint64_t units, int byte) {
    return static_cast<int>(units >> (8 * byte) & 0xFF);
}

} // namespace

IndexBuild::IndexBuild(const TStrings& names)
    : names_(names), count_(static_cast<std::uint32_t>(names.Count())) {
    regular_.reserve(count_);
}

bool IndexBuild::Step() {
    // 300000 names take three calls here, ending at 131072, 262144 and 300000. The call that
    // completes the split still returns false; sorting starts with the next one.
    if (summarized_ < count_) {
        Summarize(
            static_cast<std::uint32_t>(std::min<std::size_t>(count_, summarized_ + StepNames)));
        if (summarized_ == count_) {
            irregular_.shrink_to_fit();
            // The range pushed last is sorted first. Either may be empty: the size check after the
            // pop drops it.
            work_.push_back({0, static_cast<std::uint32_t>(regular_.size()), 0, false});
            work_.push_back({0, static_cast<std::uint32_t>(irregular_.size()), 0, true});
        }
        return false;
    }
    for (std::size_t done = 0; done < StepNames;) {
        if (!sorting_) {
            if (work_.empty()) {
                entries_.reset();
                spare_.reset();
                room_ = 0;
                return true;
            }
            range_ = work_.back();
            work_.pop_back();
            if (range_.to - range_.from < 2) {
                continue;
            }
            sorting_ = true;
            stage_ = Filling;
            done_ = 0;
            runStart_ = 0;
            size_ = range_.to - range_.from;
            // A run lies inside the range it came from, so it fits the buffers already made; only
            // a larger range needs new ones. The old contents can go, as Filling writes each entry
            // before it is read.
            if (size_ > room_) {
                entries_ = std::make_unique_for_overwrite<Entry[]>(size_);
                spare_ = std::make_unique_for_overwrite<Entry[]>(size_);
                room_ = size_;
            }
        }
        done += SortSome(StepNames - done);
    }
    return false;
}

void IndexBuild::Summarize(std::uint32_t until) {
    for (; summarized_ < until; ++summarized_) {
        if (NameKey::IsIrregular(names_.Get(static_cast<int>(summarized_)))) {
            irregular_.push_back(summarized_);
        } else {
            regular_.push_back(summarized_);
        }
    }
}

std::size_t IndexBuild::SortSome(std::size_t budget) {
    const std::size_t size = size_;
    const std::size_t until = std::min(size, done_ + std::max<std::size_t>(budget, 1));
    const std::size_t did = until - done_;
    switch (stage_) {
    case Filling:
        Fill(until);
        if (done_ == size) {
            if (size < RadixFrom) {
                // std::sort is not stable, so the id breaks ties; this gives the same order as the
                // radix passes.
                std::sort(entries_.get(), entries_.get() + size,
                          [](const Entry& a, const Entry& b) {
                              return a.units != b.units ? a.units < b.units : a.id < b.id;
                          });
                stage_ = PuttingBack;
            } else {
                stage_ = Counting;
            }
            done_ = 0;
        }
        return did;
    case Counting:
        CountBytes(until);
        if (done_ == size) {
            stage_ = 0;
            done_ = 0;
        }
        return did;
    case PuttingBack:
        Finish(until);
        return did;
    default:
        break;
    }
    // Stable: the ids, in list order within the range, stay so between
    // equal units. A byte that is the same in every entry (a shared
    // beginning) costs no pass.
    if (done_ == 0) {
        // Passes only move entries about, so one count serves all eight. When the count for the
        // first entry's byte equals the size, every entry has that byte.
        while (stage_ < 8 && counts_[stage_][ByteOf(entries_[0].units, stage_)] == size) {
            ++stage_;
        }
        if (stage_ == 8) {
            stage_ = PuttingBack;
            return 1;
        }
        // Turns counts into the first slot of each byte value: 3, 0, 2 become 0, 3, 3. This must
        // happen once a pass, since RadixPass then advances the slots and resumes from them.
        std::uint32_t next = 0;
        for (std::uint32_t& c : counts_[stage_]) {
            next += std::exchange(c, next);
        }
    }
    RadixPass(stage_, until);
    if (done_ == size) {
        std::swap(entries_, spare_);
        ++stage_;
        done_ = 0;
        if (stage_ == 8) {
            stage_ = PuttingBack;
        }
    }
    return did;
}

void IndexBuild::Fill(std::size_t until) {
    const std::vector<std::uint32_t>& ids = range_.irregular ? irregular_ : regular_;
    for (; done_ < until; ++done_) {
        const std::uint32_t id = ids[range_.from + done_];
        const std::string_view name = names_.Get(static_cast<int>(id));
        entries_[done_] = {range_.irregular ? NameKey::Chunk(name, range_.depth)
                                            : NameKey::RegularChunk(name, range_.depth),
                           id};
    }
}

void IndexBuild::CountBytes(std::size_t until) {
    if (done_ == 0) {
        for (auto& count : counts_) {
            count.fill(0);
        }
    }
    for (; done_ < until; ++done_) {
        const std::uint64_t units = entries_[done_].units;
        for (int b = 0; b < 8; ++b) {
            ++counts_[b][ByteOf(units, b)];
        }
    }
}

void IndexBuild::RadixPass(int byte, std::size_t until) {
    std::array<std::uint32_t, 256>& next = counts_[byte];
    for (; done_ < until; ++done_) {
        const Entry& e = entries_[done_];
        spare_[next[ByteOf(e.units, byte)]++] = e;
    }
}

void IndexBuild::Finish(std::size_t until) {
    std::vector<std::uint32_t>& ids = range_.irregular ? irregular_ : regular_;
    const std::size_t size = size_;
    // Names equal on these eight units whose keys go on are sorted on the
    // next eight; keys that end here are equal, already in list order.
    auto endRun = [this](std::size_t end) {
        // A zero low byte means the key ended within these eight units.
        if (end - runStart_ > 1 && (entries_[runStart_].units & 0xFF) != 0) {
            work_.push_back({static_cast<std::uint32_t>(range_.from + runStart_),
                             static_cast<std::uint32_t>(range_.from + end), range_.depth + 8,
                             range_.irregular});
        }
        runStart_ = end;
    };
    for (; done_ < until; ++done_) {
        ids[range_.from + done_] = entries_[done_].id;
        // With units A, A, B the run 0 to 2 closes at entry 2, and the run of B after the loop.
        // runStart_ carries an open run over to the next step.
        if (entries_[done_].units != entries_[runStart_].units) {
            endRun(done_);
        }
    }
    if (done_ == size) {
        endRun(size);
        sorting_ = false;
    }
}
