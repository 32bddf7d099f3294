/*
 * Finds links by name, in a loaded list or straight in the data file's bytes. Both prefix searches
 * make one NameKey from the text and test each name against it, so they match alike; the
 * whole-name search goes through AnsiSameTextMatcher.
 */
#include "NameSearch.h"

#include "Cherche_Dans_ListBox/NameKey.h"
#include "linkbook/DataFileText.h"
#include "platform/core/CompareString.h"
#include "platform/core/LineSplit.h"

#include <string_view>

std::vector<int> NamesBeginningWith(const std::string& text, const TStrings& names) {
    const std::string key = NameKey::Of(text);
    std::vector<int> found;
    for (int i = 0; i < names.Count(); ++i) {
        if (NameKey::BeginsWith(names.Get(i), key)) {
            found.push_back(i);
        }
    }
    return found;
}

int FirstNameEqualTo(const std::string& text, const TStrings& names) {
    const AnsiSameTextMatcher matcher(text);
    for (int i = 0; i < names.Count(); ++i) {
        if (matcher.Matches(names.Get(i))) {
            return i;
        }
    }
    return -1;
}

std::optional<std::vector<LinkInFile>> LinksBeginningWith(const std::string& text,
                                                          std::string_view fileBytes) {
    const std::string key = NameKey::Of(text);
    std::vector<LinkInFile> found;
    // Lines go name, address, description; a last link cut after its name
    // or address has its other fields empty, as in the book.
    int field = 0;
    bool first = true, utf8 = false, matched = false;
    const std::size_t textSize = ForEachLine(fileBytes, [&](const char* begin, const char* end) {
        const std::string_view line(begin, static_cast<std::size_t>(end - begin));
        if (first) {
            first = false;
            utf8 = CommenceParMarqueUtf8(line);
        }
        if (field == 0) {
            // A marked file is still walked to its end, but nothing is collected, as the result is
            // dropped below.
            matched = !utf8 && NameKey::BeginsWith(line, key);
            if (matched) {
                found.push_back({line, {}, {}});
            }
        } else if (matched) {
            (field == 1 ? found.back().url : found.back().description) = line;
        }
        // Goes 0, 1, 2, then 0 again: the fourth line is the second link's name.
        field = field == 2 ? 0 : field + 1;
    });
    // A walk that ended before the last byte met a NUL. Matches already found are dropped too, so
    // that the caller loads the book instead of showing part of it.
    if (utf8 || textSize != fileBytes.size()) {
        return std::nullopt;
    }
    return found;
}
