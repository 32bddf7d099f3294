#include "NameSearch.h"

#include "Cherche_Dans_ListBox/NameKey.h"
#include "platform/core/CompareString.h"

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
