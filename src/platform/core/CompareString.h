#pragma once
// The locale comparison, with the answers Windows' CompareStringA gives for
// Windows-1252 texts in the French and English locales. Ignoring case, a
// letter equals only its other case (é equals É, not e) and ^ equals ˆ; the
// soft hyphen and NUL are ignored; æ œ ß þ compare as ae oe ss th (Æ Œ Þ
// too); every other byte, control bytes included, counts as itself. Unequal texts sort by
// base letter, then accent, then case unless it is ignored: a stable order,
// though only equality is relied on. Other languages' tailorings are not kept.
#include "WinTypes.h"

#include <string>
#include <string_view>

// Flags are 0 or NORM_IGNORECASE. Returns CSTR_LESS_THAN, CSTR_EQUAL or
// CSTR_GREATER_THAN, or 0 for other flags, a null text or a length below -1.
// A length of -1 means the text runs to its NUL. The locale is not looked at.
int CompareStringA(LCID locale, DWORD flags, const char* text1, int length1, const char* text2,
                   int length2);

// Compares one text with many others in a row, ignoring case, with the
// answers of CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, ...) ==
// CSTR_EQUAL: the text is folded once, and each other text costs about one
// table look-up per character up to the first that differs.
class AnsiSameTextMatcher {
public:
    explicit AnsiSameTextMatcher(std::string_view text);
    bool Matches(std::string_view other) const;

private:
    std::string units_; // the text with expansions spelled out, case folded
};
