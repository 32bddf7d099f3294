#pragma once
// The plain string list, also the staging list through which the data file is
// read and written.
#include "TStrings.h"

#include <string>
#include <string_view>
#include <vector>

class TStringList : public TStrings {
public:
    int Count() const override;
    const std::string& Get(int index) const override;
    void Add(std::string text) override;
    void Put(int index, std::string text) override;
    void Delete(int index) override;
    void Clear() override;
    void Reserve(int count) override;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Hands the lines over without copying them, leaving the list empty.
    std::vector<std::string> TakeLines();

    // Replaces the content with the file's lines. Throws EFOpenError.
    void LoadFromFile(const std::string& path);
    // Writes every line followed by CR LF, through a temporary file renamed
    // over `path`, so a failed write leaves the previous file whole.
    // Throws EFCreateError or EWriteError.
    void SaveToFile(const std::string& path) const;

private:
    std::vector<std::string> lines_;
};

// Divides a text into lines: CR, LF and CR LF each end a line (LF CR is two
// ends), the first NUL ends the text, a last line without an end still counts.
std::vector<std::string> SplitLines(std::string_view text);

// The bytes SaveToFile writes for `lines`.
std::string JoinLines(const std::vector<std::string>& lines);
