#pragma once
// The locale comparison: ICU collation for the user's locale on the decoded
// texts. With NORM_IGNORECASE case is ignored and accents are kept (é equals
// É, not e). Returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, or 0 on
// failure. A length of -1 means the text runs to its NUL.
#include "WinTypes.h"

#include <string>
#include <string_view>

int CompareStringA(LCID locale, DWORD flags, const char* text1, int length1, const char* text2,
                   int length2);

// The same comparison for texts of known length, ignoring case, without any
// shortcut: the reference the fast paths are tested against.
bool AnsiSameTextCollated(std::string_view a, std::string_view b);

// Compares one text with many others in a row, ignoring case, with the same
// answers as AnsiSameTextCollated. The collator is looked up once. Texts made
// only of characters the collator weighs one by one (AnsiComparesAlone) are
// compared character by character without it, and two texts whose first
// collation elements are known from their first characters (such a character,
// or such a letter with accents) and differ are told apart at once.
struct AnsiCollation;

class AnsiSameTextMatcher {
public:
    explicit AnsiSameTextMatcher(std::string_view text);
    bool Matches(std::string_view other);

private:
    const AnsiCollation* collation_; // the locale's collator and its tables, cached
    std::string text_;
    std::string textClasses_; // weight class of each character, when all are alone
    bool textAlone_ = false;
    int textFirstClass_ = -1; // class of its first collation element, -1 when unknown
    std::u16string text16_;
    std::u16string buffer_;
};

// True when, for the user's locale ignoring case, `c` has one collation weight
// of its own and takes part in no contraction: such characters compare equal
// exactly when their weights are equal, one character against one.
bool AnsiComparesAlone(char c);
