#pragma once
#include "platform/core/TStrings.h"

#include <string>
#include <string_view>

// Index of the first item that begins with `text`, read as the locale
// comparison reads texts ignoring case (two-letter spellings included), or
// -1. Reads the items only. A list with an index
// attached (AttachedIndex) is answered from it; other lists are scanned.
int ChercheDansListBox(const std::string& text, const TStrings& items);

// The plain scan over items [0, limit).
int ScanFirstBeginningWith(std::string_view text, const TStrings& items, int limit);
