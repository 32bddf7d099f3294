#pragma once
// The name search of the window, for every match instead of the first.
#include "platform/core/TStrings.h"

#include <string>
#include <vector>

// Indices, in order, of every name whose first len(text) bytes (or the whole
// name when shorter) compare equal with `text` under the program's
// comparison, case ignored.
std::vector<int> NamesBeginningWith(const std::string& text, const TStrings& names);

// Index of the first name equal to `text` as a whole under the same
// comparison, or -1.
int FirstNameEqualTo(const std::string& text, const TStrings& names);
