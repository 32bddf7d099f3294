#pragma once
// The locale comparison the name search relies on. On Windows it is
// CompareStringA itself (from windows.h); elsewhere it gives Windows' answers
// for Windows-1252 texts (AnsiCollation.h).
#include "WinTypes.h"

#include <string>
#include <string_view>

#ifndef _WIN32
// Flags are 0 or NORM_IGNORECASE. Returns CSTR_LESS_THAN, CSTR_EQUAL or
// CSTR_GREATER_THAN, or 0 for other flags, a null text or a length below -1.
// A length of -1 means the text runs to its NUL. The locale is not looked at.
int CompareStringA(LCID locale, DWORD flags, const char* text1, int length1, const char* text2,
                   int length2);
#endif

// Compares one text with many others in a row, with the answers of
// CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, ...) == CSTR_EQUAL.
// Off Windows the text is folded once, so that each comparison costs about
// one table look-up per character.
class AnsiSameTextMatcher {
public:
    explicit AnsiSameTextMatcher(std::string_view text);
    bool Matches(std::string_view other) const;

private:
    std::string text_; // folded off Windows; as given on Windows
};
