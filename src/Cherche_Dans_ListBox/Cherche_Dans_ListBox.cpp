#include "Cherche_Dans_ListBox.h"

#include "AttachedIndex.h"
#include "NameKey.h"

#include <algorithm>
#include <string_view>

int ChercheDansListBox(const std::string& text, const TStrings& items) {
    if (const AttachedIndex* index = AttachedIndex::Of(items)) {
        return index->FirstBeginningWith(text);
    }
    return ScanFirstBeginningWith(text, items, items.Count());
}

// An item matches when some beginning of it compares equal with the text,
// both read as the comparison reads texts ignoring case (NameKey.h: case
// folded, the soft hyphen ignored, æ œ ß þ as the two letters they stand
// for): "oe" finds "Œuvres", "œ" finds "oeil", "ss" finds "Straße". The
// items are looked at in place and the search stops at the first match.
int ScanFirstBeginningWith(std::string_view text, const TStrings& items, int limit) {
    limit = std::min(limit, items.Count());
    if (limit <= 0) {
        return -1;
    }
    const std::string key = NameKey::Of(text);
    if (key.empty()) {
        return 0; // every item begins with the empty text
    }
    for (int i = 0; i < limit; ++i) {
        if (NameKey::BeginsWith(items.Get(i), key)) {
            return i;
        }
    }
    return -1;
}
