#pragma once
// The locale comparison: ICU collation for the user's locale on the decoded
// texts. With NORM_IGNORECASE case is ignored and accents are kept (é equals
// É, not e). Returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, or 0 on
// failure. A length of -1 means the text runs to its NUL.
#include "WinTypes.h"

#include <string_view>

int CompareStringA(LCID locale, DWORD flags, const char* text1, int length1, const char* text2,
                   int length2);

// The same comparison for texts of known length, ignoring case, without any
// shortcut: the reference the fast paths are tested against.
bool AnsiSameTextCollated(std::string_view a, std::string_view b);
