#pragma once
// The plain string list, also the staging list through which the data file is
// read and written.
#include "TStrings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // Replaces the content with the file's lines. Throws EFOpenError.
    void LoadFromFile(const std::string& path);
    // Writes every line followed by CR LF, through a temporary file renamed
    // over `path`, so a failed write leaves the previous file whole.
    // Throws EFCreateError or EWriteError.
    void SaveToFile(const std::string& path) const;

private:
    // A copy of `text` in the blocks.
    std::string_view Keep(std::string_view text);

    std::vector<std::string_view> lines_;
    std::vector<std::shared_ptr<char[]>> blocks_;
    // The list whose blocks this one shares, and how many of them.
    const TStringList* sharedFrom_ = nullptr;
    std::uint64_t sharedGeneration_ = 0;
    std::size_t sharedBlocks_ = 0;
    std::uint64_t generation_ = 0; // counts the clears, which drop the blocks
    char* room_ = nullptr;         // free space at the end of the last small block
    std::size_t roomSize_ = 0;
};

// Divides a text into lines: CR, LF and CR LF each end a line (LF CR is two
// ends), the first NUL ends the text, a last line without an end still counts.
std::vector<std::string_view> SplitLineViews(std::string_view text);
std::vector<std::string> SplitLines(std::string_view text);

// The bytes SaveToFile writes for `lines`.
std::string JoinLines(const std::vector<std::string_view>& lines);
std::string JoinLines(const std::vector<std::string>& lines);
