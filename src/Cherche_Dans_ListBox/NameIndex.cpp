#include "NameIndex.h"

#include "Cherche_Dans_ListBox.h"
#include "IndexBuild.h"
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

} // namespace

void NameIndex::Rebuild() {
    IndexBuild build(names_);
    while (!build.Step()) {
    }
    Adopt(build);
}

void NameIndex::Adopt(IndexBuild& build) {
    ids_.Reset(names_.Count());
    regular_.Assign(build.Regular());
    irregular_.Assign(build.Irregular());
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
