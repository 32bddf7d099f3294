#pragma once
// The plain string list, also the staging list through which the data file is
// read and written.
#include "FileIdentity.h"
#include "LargeMemory.h"
#include "SafeWrite.h"
#include "TStrings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// What LoadFromFile read.
struct LoadedFile {
    FileIdentity identity;
    // False when a NUL ended the text before the file's end: the lines after
    // it were not read.
    bool complete = true;
};

// The texts live side by side in large blocks owned by the list, not in one
// allocation each: a file of a million lines loads with a handful of
// allocations, and a pass over all items reads memory in order.
class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    // Moving keeps every view valid: the blocks stay where they are.
    TStringList(TStringList&& other) noexcept { *this = std::move(other); }
    TStringList& operator=(TStringList&& other) noexcept;

    int Count() const override;
    std::string_view Get(int index) const override;
    void Add(std::string_view text) override;
    void Put(int index, std::string_view text) override;
    void Delete(int index) override;
    void Clear() override;
    void Reserve(int count) override;
    // Shares the block the line lies in: no bytes are copied.
    void AddLineOf(const TStringList& source, int index) override;

    // A copy of every line.
    std::vector<std::string> Lines() const;
    // Becomes a copy of `source`, sharing its bytes when it is a string list.
    void Assign(const TStrings& source);

    // Replaces the content with the file's lines. Throws EFOpenError.
    LoadedFile LoadFromFile(const std::string& path);
    // Reads the file as LoadFromFile does and deals its lines in turn to
    // `lists`: line i goes to lists[i % lists.size()]. Every list is
    // replaced, or none when the read fails. Throws EFOpenError.
    static LoadedFile DealFromFile(const std::string& path, std::span<TStringList* const> lists);
    // Writes every line followed by CR LF with ReplaceFileContents, so a
    // failed write leaves the previous file whole, and returns the new
    // file's identity. Throws EFCreateError or EWriteError.
    FileIdentity SaveToFile(const std::string& path, const ReplaceOptions& options = {}) const;

private:
    struct Block {
        std::shared_ptr<char[]> data;
        std::size_t size = 0;
        bool Holds(std::string_view text) const;
    };

    // A line in 8 bytes rather than a view's 16: `size` bytes at `offset` in
    // the main block (the file read, or the first block shared), or, with
    // the Elsewhere bit set in size, the view `offset` of others_ (texts
    // added one by one, lines of other blocks).
    struct LineRef {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    static constexpr std::uint32_t Elsewhere = 0x80000000u;

    std::string_view View(LineRef line) const {
        if (line.size & Elsewhere) {
            return others_[line.offset];
        }
        if (line.size == 0) {
            return {}; // also when there is no main block
        }
        return {main_ + line.offset, line.size};
    }
    // The reference to `text`, which lies in a block this list holds.
    LineRef RefTo(std::string_view text);
    void Append(std::string_view text);

    // A copy of `text` in the blocks.
    std::string_view Keep(std::string_view text);
    void Hold(const Block& block);
    // The block of this list that `text` lies in, searched from `hint`.
    const Block* BlockHolding(std::string_view text, std::size_t& hint) const;

    std::vector<LineRef, LargeAllocator<LineRef>> lines_;
    std::vector<std::string_view, LargeAllocator<std::string_view>> others_;
    const char* main_ = nullptr; // held by this list
    std::size_t mainSize_ = 0;
    std::vector<Block> blocks_;
    // The addresses of the blocks held: an address cannot be reused by
    // another block while this list holds the one that has it, so it tells
    // blocks apart where a list's address or a counter could not.
    std::unordered_set<const char*> held_;
    // The block the last shared line was found in (held by this list).
    const char* lastShared_ = nullptr;
    std::size_t lastSharedSize_ = 0;
    std::size_t sourceHint_ = 0;
    char* room_ = nullptr; // free space at the end of the last block kept texts went in
    std::size_t roomSize_ = 0;
    std::size_t lastBlockSize_ = 0; // of that block; 0 before the first
};

// Divides a text into lines as LoadFromFile does: CR, LF and CR LF each end a
// line (LF CR is two ends), the first NUL ends the text, a last line without
// an end still counts.
std::vector<std::string> SplitLines(std::string_view text);

// The bytes SaveToFile writes for `lines`.
std::string JoinLines(const std::vector<std::string>& lines);
