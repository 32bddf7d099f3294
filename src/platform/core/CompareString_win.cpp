// Windows compares with its own CompareStringA, in the user's locale.
#include "CompareString.h"

#include <climits>

AnsiSameTextMatcher::AnsiSameTextMatcher(std::string_view text) : text_(text) {
}

bool AnsiSameTextMatcher::Matches(std::string_view other) const {
    if (other.size() > static_cast<std::size_t>(INT_MAX) ||
        text_.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    // An empty view may hold no pointer, which CompareStringA refuses.
    const char* otherText = other.empty() ? "" : other.data();
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text_.c_str(),
                            static_cast<int>(text_.size()), otherText,
                            static_cast<int>(other.size())) == CSTR_EQUAL;
}
