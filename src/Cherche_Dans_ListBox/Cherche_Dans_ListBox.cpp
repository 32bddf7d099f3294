#include "Cherche_Dans_ListBox.h"

#include "AttachedIndex.h"
#include "platform/core/CompareString.h"

#include <algorithm>
#include <string_view>

int ChercheDansListBox(const std::string& text, const TStrings& items) {
    if (const AttachedIndex* index = AttachedIndex::Of(items)) {
        return index->FirstBeginningWith(text);
    }
    return ScanFirstBeginningWith(text, items, items.Count());
}

// Each item's first len(text) characters (or the whole item when shorter)
// are compared with the text. No list of prefixes is built: the items are
// looked at in place and the search stops at the first match. The matcher
// answers as the locale comparison does, with the text folded once.
int ScanFirstBeginningWith(std::string_view text, const TStrings& items, int limit) {
    limit = std::min(limit, items.Count());
    if (limit <= 0) {
        return -1;
    }
    if (text.empty()) {
        return 0; // every item begins with the empty text
    }
    const AnsiSameTextMatcher matcher(text);
    for (int i = 0; i < limit; ++i) {
        const std::string_view item = items.Get(i);
        const std::string_view prefix(item.data(), std::min(item.size(), text.size()));
        if (matcher.Matches(prefix)) {
            return i;
        }
    }
    return -1;
}
