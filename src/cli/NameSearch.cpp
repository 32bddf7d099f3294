#include "NameSearch.h"

#include "platform/core/CompareString.h"

#include <algorithm>
#include <string_view>

std::vector<int> NamesBeginningWith(const std::string& text, const TStrings& names) {
    const AnsiSameTextMatcher matcher(text);
    std::vector<int> found;
    for (int i = 0; i < names.Count(); ++i) {
        const std::string_view name = names.Get(i);
        if (matcher.Matches(name.substr(0, std::min(name.size(), text.size())))) {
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
