#include "TStringList.h"

#include "Alongside.h"
#include "Exceptions.h"
#include "Files.h"
#include "LineSplit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

void CheckIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
}

// True when `text` lies inside the `size` bytes at `begin`.
bool Within(const char* begin, std::size_t size, std::string_view text) {
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    return begin && at >= from && at - from <= size && text.size() <= size - (at - from);
}

} // namespace

TStringList& TStringList::operator=(TStringList&& other) noexcept {
    if (this != &other) {
        ResetScope reset(*this);
        lines_ = std::move(other.lines_);
        others_ = std::move(other.others_);
        main_ = other.main_;
        mainSize_ = other.mainSize_;
        blocks_ = std::move(other.blocks_);
        held_ = std::move(other.held_);
        lastShared_ = other.lastShared_;
        lastSharedSize_ = other.lastSharedSize_;
        sourceHint_ = other.sourceHint_;
        room_ = other.room_;
        roomSize_ = other.roomSize_;
        lastBlockSize_ = other.lastBlockSize_;
        other.Clear();
    }
    return *this;
}

int TStringList::Count() const {
    return static_cast<int>(lines_.size());
}

std::string_view TStringList::Get(int index) const {
    CheckIndex(index, lines_.size());
    return View(lines_[static_cast<std::size_t>(index)]);
}

namespace {

constexpr std::size_t SmallBlockSize = std::size_t{64} << 10;
constexpr std::size_t LargeBlockSize = std::size_t{4} << 20;
// From this size on a block is a large room of its own.
constexpr std::size_t LargeRoomSize = std::size_t{2} << 20;

// A block for the texts a list keeps: from the heap while they are few, in
// large rooms (huge pages where the system has them) once a list keeps many,
// as an import does.
std::shared_ptr<char[]> NewBlock(std::size_t size) {
    if (size < LargeRoomSize) {
        return std::make_shared_for_overwrite<char[]>(size);
    }
    return {static_cast<char*>(AllocateLarge(size)),
            [size](const char* room) { ReleaseLarge(const_cast<char*>(room), size); }};
}

} // namespace

std::string_view TStringList::Keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > roomSize_) {
        if (text.size() > SmallBlockSize / 4) {
            // A long text gets a block of its own; the room left stays usable.
            Hold({NewBlock(text.size()), text.size()});
            std::memcpy(blocks_.back().data.get(), text.data(), text.size());
            return {blocks_.back().data.get(), text.size()};
        }
        // One small block first; a list that fills it keeps many texts and
        // goes on in large rooms, each twice the last up to the large size.
        const std::size_t size = lastBlockSize_ == 0 ? SmallBlockSize
                                 : lastBlockSize_ < LargeRoomSize
                                     ? LargeRoomSize
                                     : std::min(lastBlockSize_ * 2, LargeBlockSize);
        Hold({NewBlock(size), size});
        lastBlockSize_ = size;
        room_ = blocks_.back().data.get();
        roomSize_ = size;
    }
    std::memcpy(room_, text.data(), text.size());
    const std::string_view kept(room_, text.size());
    room_ += text.size();
    roomSize_ -= text.size();
    return kept;
}

void TStringList::Add(std::string_view text) {
    Append(Keep(text));
    AnnounceAdded(Count() - 1);
}

void TStringList::Append(std::string_view text) {
    if (lines_.size() >= static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("List capacity overflow");
    }
    lines_.push_back(RefTo(text));
}

TStringList::LineRef TStringList::RefTo(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (Within(main_, mainSize_, text)) {
        const auto offset = static_cast<std::size_t>(text.data() - main_);
        if (offset <= UINT32_MAX && text.size() < Elsewhere) {
            return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())};
        }
    }
    if (others_.size() >= UINT32_MAX) {
        throw std::length_error("List capacity overflow");
    }
    others_.push_back(text);
    return {static_cast<std::uint32_t>(others_.size() - 1), Elsewhere};
}

bool TStringList::Block::Holds(std::string_view text) const {
    return Within(data.get(), size, text);
}

void TStringList::Hold(const Block& block) {
    if (held_.insert(block.data.get()).second) {
        blocks_.push_back(block);
    }
}

const TStringList::Block* TStringList::BlockHolding(std::string_view text,
                                                    std::size_t& hint) const {
    // Lines are usually taken in order, so the search starts where the last
    // one ended.
    const std::size_t count = blocks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = (hint + i) % count;
        if (blocks_[at].Holds(text)) {
            hint = at;
            return &blocks_[at];
        }
    }
    return nullptr;
}

void TStringList::AddLineOf(const TStringList& source, int index) {
    const std::string_view line = source.Get(index);
    if (line.empty()) {
        Append({});
        AnnounceAdded(Count() - 1);
        return;
    }
    if (!Within(lastShared_, lastSharedSize_, line)) {
        const Block* block = source.BlockHolding(line, sourceHint_);
        if (!block) {
            Add(line); // not in a block: a copy is safe
            return;
        }
        Hold(*block);
        lastShared_ = block->data.get();
        lastSharedSize_ = block->size;
        if (main_ == nullptr) {
            // The first block shared is the main one: usually the file read.
            main_ = lastShared_;
            mainSize_ = lastSharedSize_;
        }
    }
    Append(line);
    AnnounceAdded(Count() - 1);
}

void TStringList::Put(int index, std::string_view text) {
    CheckIndex(index, lines_.size());
    const std::string_view kept = Keep(text);
    const LineRef ref = RefTo(kept);
    AnnounceReplacing(index);
    lines_[static_cast<std::size_t>(index)] = ref;
    AnnounceReplaced(index);
}

void TStringList::Delete(int index) {
    CheckIndex(index, lines_.size());
    AnnounceRemoving(index);
    lines_.erase(lines_.begin() + index);
    AnnounceRemoved(index);
}

void TStringList::Clear() {
    ResetScope reset(*this);
    // The arrays go too: the staging list holds three views a link only
    // while a file is read, not for the rest of the run.
    // (Assigning {} would pick the initializer-list overload, which keeps the
    // capacity.)
    decltype(lines_)().swap(lines_);
    decltype(others_)().swap(others_);
    main_ = nullptr;
    mainSize_ = 0;
    decltype(blocks_)().swap(blocks_);
    decltype(held_)().swap(held_);
    lastShared_ = nullptr;
    lastSharedSize_ = 0;
    sourceHint_ = 0;
    room_ = nullptr;
    roomSize_ = 0;
    lastBlockSize_ = 0;
}

void TStringList::Reserve(int count) {
    if (count > 0) {
        lines_.reserve(static_cast<std::size_t>(count));
    }
}

void TStringList::Assign(const TStrings& source) {
    if (&source == this) {
        return;
    }
    if (const auto* list = dynamic_cast<const TStringList*>(&source)) {
        // The same lines over the same blocks, held by both: no line is
        // looked at. The source's free room stays its own, or the next text
        // each list keeps would land in the same bytes.
        TStringList copy;
        copy.lines_ = list->lines_;
        copy.others_ = list->others_;
        copy.main_ = list->main_;
        copy.mainSize_ = list->mainSize_;
        copy.blocks_ = list->blocks_;
        copy.held_ = list->held_;
        *this = std::move(copy);
        return;
    }
    TStringsUpdate update(*this);
    Clear();
    Reserve(source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        Add(source.Get(i));
    }
}

std::vector<std::string> TStringList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(lines_.size());
    for (const LineRef line : lines_) {
        lines.emplace_back(View(line));
    }
    return lines;
}

LoadedFile TStringList::LoadFromFile(const std::string& path) {
    TStringList* const self[] = {this};
    return DealFromFile(path, self);
}

LoadedFile TStringList::DealFromFile(const std::string& path,
                                     std::span<TStringList* const> lists) {
    WholeFile file = ReadWholeFile(path);
    const std::string_view bytes = file.View();
    // The hash is taken on another thread while this one splits the lines.
    Alongside<std::uint64_t, std::uint64_t (*)(std::string_view)> hash(bytes, ContentHash);
    // The file's bytes become the main block the lines point into. The
    // lines are found before the lists change, so a failure leaves them
    // whole.
    std::vector<TStringList> loaded(lists.size());
    for (TStringList& list : loaded) {
        list.main_ = file.data.get();
        list.mainSize_ = file.size;
        list.lines_.reserve(bytes.size() / (32 * lists.size()) + 1);
    }
    std::size_t next = 0;
    const std::size_t textSize = ForEachLine(bytes, [&loaded, &next](const char* begin,
                                                                     const char* end) {
        loaded[next].Append({begin, static_cast<std::size_t>(end - begin)});
        next = next + 1 == loaded.size() ? 0 : next + 1;
    });
    file.identity.contentHash = hash.Get();
    const Block block{std::shared_ptr<char[]>(std::move(file.data)), file.size};
    for (TStringList& list : loaded) {
        list.Hold(block);
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        *lists[i] = std::move(loaded[i]);
    }
    return {file.identity, textSize == file.size};
}

FileIdentity TStringList::SaveToFile(const std::string& path, const ReplaceOptions& options) const {
    return ReplaceFileContents(
        path,
        [this](FileSink& sink) {
            for (const LineRef line : lines_) {
                sink.Write(View(line));
                sink.Write("\r\n");
            }
        },
        options);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text,
                [&lines](const char* begin, const char* end) { lines.emplace_back(begin, end); });
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}
