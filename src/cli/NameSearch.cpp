#include "NameSearch.h"

#include "platform/core/CompareString.h"

#include <algorithm>
#include <string_view>

namespace {

bool SameText(std::string_view a, std::string_view b) {
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                          static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

} // namespace

std::vector<int> NamesBeginningWith(const std::string& text, const TStrings& names) {
    std::vector<int> found;
    for (int i = 0; i < names.Count(); ++i) {
        const std::string_view name = names.Get(i);
        if (SameText(name.substr(0, std::min(name.size(), text.size())), text)) {
            found.push_back(i);
        }
    }
    return found;
}

int FirstNameEqualTo(const std::string& text, const TStrings& names) {
    for (int i = 0; i < names.Count(); ++i) {
        if (SameText(names.Get(i), text)) {
            return i;
        }
    }
    return -1;
}
