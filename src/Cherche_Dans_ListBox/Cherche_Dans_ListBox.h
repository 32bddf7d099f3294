#pragma once
#include "platform/core/TStrings.h"

#include <string>
#include <string_view>

// Index of the first item that begins with `text`, case ignored by the
// locale comparison, or -1. Reads the items only. A list that keeps an index
// of its items (SearchableItems) answers from it; other lists are scanned.
int ChercheDansListBox(const std::string& text, const TStrings& items);

// The plain scan over items [0, limit): each item's first len(text) bytes
// (the whole item when shorter) compared with the text.
int ScanFirstBeginningWith(std::string_view text, const TStrings& items, int limit);

// A list that answers the search from an index kept in step with its items.
class SearchableItems {
public:
    // What ChercheDansListBox(text, *this) gives, scan or not.
    virtual int FirstBeginningWith(std::string_view text) const = 0;

protected:
    ~SearchableItems() = default;
};
