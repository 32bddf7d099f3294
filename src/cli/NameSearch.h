#pragma once
// The name search of the window, for every match instead of the first.
#include "platform/core/TStrings.h"

#include <string>
#include <vector>

// Indices, in order, of every name that begins with `text` as the window's
// search reads them (Cherche_Dans_ListBox).
std::vector<int> NamesBeginningWith(const std::string& text, const TStrings& names);

// Index of the first name equal to `text` as a whole under the same
// comparison, or -1.
int FirstNameEqualTo(const std::string& text, const TStrings& names);
