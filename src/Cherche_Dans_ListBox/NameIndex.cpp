#include "NameIndex.h"

#include "Cherche_Dans_ListBox.h"
#include "NameKey.h"
#include "platform/core/TStrings.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Past this many irregular names to check one by one, the plain scan of the
// names before the best answer so far costs less.
constexpr std::size_t IrregularBudget = 8192;

struct Entry {
    std::uint64_t head;
    std::uint32_t id;
};

// Orders ids by key, then id: by the heads of their keys first, then by the
// whole names where two heads are equal and hold eight units, so the keys
// may go on. During a rebuild ids are positions. `entries` is room to sort
// in, side by side.
void Order(std::vector<std::uint32_t>::iterator from, std::vector<std::uint32_t>::iterator to,
           const std::vector<std::uint64_t>& heads, const TStrings& names,
           std::vector<Entry>& entries) {
    entries.clear();
    for (auto at = from; at != to; ++at) {
        entries.push_back({heads[*at], *at});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.head != b.head ? a.head < b.head : a.id < b.id;
    });
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(run + 1, entries.end(),
                                      [&](const Entry& e) { return e.head != run->head; });
        if (end - run > 1 && (run->head & 0xFF) != 0) {
            // Sorted by id within the run already: a stable sort keeps that
            // order between equal keys.
            std::stable_sort(run, end, [&names](const Entry& a, const Entry& b) {
                return NameKey::CompareNames(names.Get(static_cast<int>(a.id)),
                                             names.Get(static_cast<int>(b.id))) < 0;
            });
        }
        run = end;
    }
    for (const Entry& e : entries) {
        *from++ = e.id;
    }
}

} // namespace

void NameIndex::Rebuild() {
    const int count = names_.Count();
    const auto n = static_cast<std::size_t>(count);
    ids_.Reset(count);

    // One pass over the names, then the regular ones go into buckets by
    // their first two units, each bucket in list order: every bucket is then
    // sorted on its own, in a few steps.
    constexpr std::size_t Buckets = 1 << 16;
    std::vector<std::uint64_t> heads(n);
    std::vector<std::uint32_t> irregular;
    std::vector<std::uint32_t> bucketEnd(Buckets + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const NameKey::Summary summary = NameKey::Summarize(names_.Get(static_cast<int>(i)));
        heads[i] = summary.head;
        if (summary.irregular) {
            irregular.push_back(static_cast<std::uint32_t>(i));
        } else {
            ++bucketEnd[(summary.head >> 48) + 1];
        }
    }
    for (std::size_t b = 1; b <= Buckets; ++b) {
        bucketEnd[b] += bucketEnd[b - 1];
    }
    std::vector<std::uint32_t> regular(n - irregular.size());
    {
        std::vector<std::uint32_t> next(bucketEnd.begin(), bucketEnd.end() - 1);
        auto nextIrregular = irregular.begin();
        for (std::uint32_t i = 0; i < n; ++i) {
            if (nextIrregular != irregular.end() && *nextIrregular == i) {
                ++nextIrregular;
                continue;
            }
            regular[next[heads[i] >> 48]++] = i;
        }
    }
    std::vector<Entry> room;
    for (std::size_t b = 0; b < Buckets; ++b) {
        if (bucketEnd[b + 1] - bucketEnd[b] > 1) {
            Order(regular.begin() + bucketEnd[b], regular.begin() + bucketEnd[b + 1], heads, names_,
                  room);
        }
    }
    Order(irregular.begin(), irregular.end(), heads, names_, room);
    heads = {};
    regular_.Assign(regular);
    irregular_.Assign(irregular);
}

void NameIndex::Clear() {
    ids_.Reset(0);
    regular_.Clear();
    irregular_.Clear();
}

std::string_view NameIndex::NameOf(std::uint32_t id) const {
    return names_.Get(ids_.PositionOf(id));
}

ChunkedIds& NameIndex::OrderOf(std::string_view name) {
    return NameKey::IsIrregular(name) ? irregular_ : regular_;
}

ChunkedIds::Place NameIndex::PlaceOf(const ChunkedIds& order, std::string_view name,
                                     std::uint32_t id) const {
    return order.FirstNotBefore([&](std::uint32_t other) {
        const int c = NameKey::CompareNames(NameOf(other), name);
        return c < 0 || (c == 0 && other < id);
    });
}

void NameIndex::Insert(std::uint32_t id) {
    const std::string_view name = NameOf(id);
    ChunkedIds& order = OrderOf(name);
    order.Insert(PlaceOf(order, name, id), id);
}

void NameIndex::Erase(std::uint32_t id) {
    const std::string_view name = NameOf(id);
    ChunkedIds& order = OrderOf(name);
    const ChunkedIds::Place place = PlaceOf(order, name, id);
    if (place == order.End() || order.At(place) != id) {
        // The name changed behind the index's back.
        throw std::logic_error("Name index out of step with its list");
    }
    order.Erase(place);
}

void NameIndex::Added() {
    Insert(ids_.Append());
}

void NameIndex::Removing(int position) {
    const std::uint32_t id = ids_.IdAt(position);
    Erase(id);
    ids_.Remove(id);
    CompactIds();
}

void NameIndex::Replacing(int position) {
    Erase(ids_.IdAt(position));
}

void NameIndex::Replaced(int position) {
    Insert(ids_.IdAt(position));
}

void NameIndex::CompactIds() {
    // Ids of removed names are not handed out again; once they outnumber
    // the live ones, the live ids become their positions again.
    const int count = ids_.Count();
    if (ids_.End() <= 2 * static_cast<std::uint32_t>(count) + 4096) {
        return;
    }
    auto position = [this](std::uint32_t id) {
        return static_cast<std::uint32_t>(ids_.PositionOf(id));
    };
    regular_.RenumberAll(position);
    irregular_.RenumberAll(position);
    ids_.Reset(count);
}

std::pair<ChunkedIds::Place, ChunkedIds::Place>
NameIndex::Stretch(const ChunkedIds& order, std::string_view key, bool whole) const {
    const ChunkedIds::Place from = order.FirstNotBefore(
        [&](std::uint32_t id) { return NameKey::ComparePrefix(NameOf(id), key) < 0; });
    const ChunkedIds::Place to = order.FirstNotBefore([&](std::uint32_t id) {
        return (whole ? NameKey::Compare(NameOf(id), key)
                      : NameKey::ComparePrefix(NameOf(id), key)) <= 0;
    });
    return {from, to};
}

int NameIndex::FirstBeginningWith(std::string_view text) const {
    const int count = names_.Count();
    if (count == 0) {
        return -1;
    }
    if (text.empty()) {
        return 0;
    }
    const std::string key = NameKey::Of(text);
    if (key.empty()) {
        return 0;
    }
    // A regular name (a letter a byte) begins with the text exactly when its
    // key begins with the text's key.
    const auto [regularFrom, regularTo] = Stretch(regular_, key, false);
    std::uint32_t best = regular_.MinIn(regularFrom, regularTo);

    // An irregular one may begin with it only where its key does; each one
    // before the best so far is checked as the plain scan would, unless
    // they are so many that the scan of the names before it costs less.
    const auto [from, to] = Stretch(irregular_, key, false);
    if (from == to) {
        return best == ChunkedIds::None ? -1 : ids_.PositionOf(best);
    }
    const int limit = best == ChunkedIds::None ? count : ids_.PositionOf(best);
    if (irregular_.CountIn(from, to) > IrregularBudget) {
        const int found = ScanFirstBeginningWith(text, names_, limit);
        return found != -1 ? found : (best == ChunkedIds::None ? -1 : limit);
    }
    irregular_.ForEach(from, to, [&](std::uint32_t id) {
        if (id < best && NameKey::BeginsWith(NameOf(id), key)) {
            best = id;
        }
    });
    return best == ChunkedIds::None ? -1 : ids_.PositionOf(best);
}

std::size_t NameIndex::MemoryBytes() const {
    return ids_.MemoryBytes() + regular_.MemoryBytes() + irregular_.MemoryBytes();
}
