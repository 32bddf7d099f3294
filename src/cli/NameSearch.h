#pragma once
// The name search of the window, for every match instead of the first.
#include "platform/core/TStrings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Indices, in order, of every name that begins with `text` as the window's
// search reads them (Cherche_Dans_ListBox).
std::vector<int> NamesBeginningWith(const std::string& text, const TStrings& names);

// Index of the first name equal to `text` as a whole under the same
// comparison, or -1.
int FirstNameEqualTo(const std::string& text, const TStrings& names);

// A link as its file holds it, its texts viewing the file's bytes.
struct LinkInFile {
    std::string_view nom, url, description;
};

// Every link whose name begins with `text`, in order, read straight off a
// data file's bytes with the book's own line rule, no list built. Nothing
// when the bytes need the book's whole reading: a file saved as UTF-8 (its
// mark), or a NUL that cuts the text short.
std::optional<std::vector<LinkInFile>> LinksBeginningWith(const std::string& text,
                                                          std::string_view fileBytes);
