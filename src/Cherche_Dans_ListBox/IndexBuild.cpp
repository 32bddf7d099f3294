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
// Counting every byte of the units is one step; then a pass a byte.
constexpr int Counting = -1;

int ByteOf(std::uint64_t units, int byte) {
    return static_cast<int>(units >> (8 * byte) & 0xFF);
}

} // namespace

IndexBuild::IndexBuild(const TStrings& names)
    : names_(names), count_(static_cast<std::uint32_t>(names.Count())) {
    regular_.reserve(count_);
}

bool IndexBuild::Step() {
    if (summarized_ < count_) {
        Summarize(
            static_cast<std::uint32_t>(std::min<std::size_t>(count_, summarized_ + StepNames)));
        if (summarized_ == count_) {
            irregular_.shrink_to_fit();
            work_.push_back({0, static_cast<std::uint32_t>(regular_.size()), 0, false});
            work_.push_back({0, static_cast<std::uint32_t>(irregular_.size()), 0, true});
        }
        return false;
    }
    for (std::size_t done = 0; done < StepNames;) {
        if (!sorting_) {
            if (work_.empty()) {
                entries_ = {};
                spare_ = {};
                return true;
            }
            range_ = work_.back();
            work_.pop_back();
            if (range_.to - range_.from < 2) {
                continue;
            }
            sorting_ = true;
            filled_ = 0;
            pass_ = Counting;
            entries_.resize(range_.to - range_.from);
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
    const std::size_t size = entries_.size();
    if (filled_ < size) {
        const std::size_t until = std::min(size, filled_ + std::max<std::size_t>(budget, 1));
        const std::size_t done = until - filled_;
        Fill(until);
        return done;
    }
    if (size < RadixFrom) {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.units != b.units ? a.units < b.units : a.id < b.id;
        });
        Finish();
        return size;
    }
    // Stable: the ids, in list order within the range, stay so between
    // equal units. A byte that is the same in every entry (a shared
    // beginning) costs no pass.
    if (pass_ == Counting) {
        CountBytes();
        pass_ = 0;
        return size;
    }
    while (pass_ < 8 && counts_[pass_][ByteOf(entries_[0].units, pass_)] == size) {
        ++pass_;
    }
    if (pass_ < 8) {
        RadixPass(pass_++);
        return size;
    }
    Finish();
    return size;
}

void IndexBuild::Fill(std::size_t until) {
    const std::vector<std::uint32_t>& ids = range_.irregular ? irregular_ : regular_;
    for (; filled_ < until; ++filled_) {
        const std::uint32_t id = ids[range_.from + filled_];
        const std::string_view name = names_.Get(static_cast<int>(id));
        entries_[filled_] = {range_.irregular ? NameKey::Chunk(name, range_.depth)
                                              : NameKey::RegularChunk(name, range_.depth),
                             id};
    }
}

void IndexBuild::CountBytes() {
    for (auto& count : counts_) {
        count.fill(0);
    }
    for (const Entry& e : entries_) {
        for (int b = 0; b < 8; ++b) {
            ++counts_[b][ByteOf(e.units, b)];
        }
    }
}

void IndexBuild::RadixPass(int byte) {
    std::array<std::uint32_t, 256>& count = counts_[byte];
    std::uint32_t next = 0;
    for (std::uint32_t& c : count) {
        next += std::exchange(c, next);
    }
    spare_.resize(entries_.size());
    for (const Entry& e : entries_) {
        spare_[count[ByteOf(e.units, byte)]++] = e;
    }
    entries_.swap(spare_);
}

void IndexBuild::Finish() {
    std::vector<std::uint32_t>& ids = range_.irregular ? irregular_ : regular_;
    const std::size_t size = entries_.size();
    for (std::size_t i = 0; i < size; ++i) {
        ids[range_.from + i] = entries_[i].id;
    }
    // Names equal on these eight units whose keys go on are sorted on the
    // next eight; keys that end here are equal, already in list order.
    for (std::size_t run = 0; run < size;) {
        std::size_t end = run + 1;
        while (end < size && entries_[end].units == entries_[run].units) {
            ++end;
        }
        if (end - run > 1 && (entries_[run].units & 0xFF) != 0) {
            work_.push_back({static_cast<std::uint32_t>(range_.from + run),
                             static_cast<std::uint32_t>(range_.from + end), range_.depth + 8,
                             range_.irregular});
        }
        run = end;
    }
    sorting_ = false;
}
