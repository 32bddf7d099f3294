/*
 * Off Windows, the one-off comparison and the one-to-many matcher both hand their work to the
 * collation and folding code; this layer checks arguments and turns pointers with lengths into
 * views.
 */
#include "CompareString.h"

#include "AnsiCollation.h"
#include "AnsiFolding.h"

#include <cstring>

int CompareStringA(LCID /*locale*/, DWORD flags, const char* text1, int length1, const char* text2,
                   int length2) {
    if (!text1 || !text2 || length1 < -1 || length2 < -1) {
        return 0;
    }
    // Only -1 can still be negative here, since anything lower has already returned 0.
    const auto view = [](const char* text, int length) {
        return std::string_view(text,
                                length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    };
    return CompareAnsiTexts(flags, view(text1, length1), view(text2, length2));
}

AnsiSameTextMatcher::AnsiSameTextMatcher(std::string_view text) : text_(FoldAnsiText(text)) {
}

bool AnsiSameTextMatcher::Matches(std::string_view other) const {
    return MatchesFoldedAnsiText(text_, other);
}
