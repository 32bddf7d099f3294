#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"

#include "platform/core/CompareString.h"
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

TStringList ListOf(const std::vector<std::string>& names) {
    TStringList list;
    for (const std::string& name : names) {
        list.Add(name);
    }
    return list;
}

// The search in its plainest form, one collator call per item.
int ReferenceSearch(const std::string& text, const TStrings& items) {
    for (int i = 0; i < items.Count(); ++i) {
        const std::string_view item = items.Get(i);
        if (AnsiSameTextCollated(item.substr(0, std::min(item.size(), text.size())), text)) {
            return i;
        }
    }
    return -1;
}

// The comparisons depend on the locale: every test names its own. ICU brings
// its own data, so the system needs no locale installed.
void UseLocale(const char* locale) {
    setenv("LC_ALL", locale, 1);
    unsetenv("LC_COLLATE");
    unsetenv("LANG");
}

class Search : public testing::Test {
protected:
    void SetUp() override { UseLocale("fr_FR.UTF-8"); }
};

} // namespace

TEST_F(Search, FindsTheFirstNameBeginningWithTheText) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"empty text, first item", {"Zorlaque", "Abc"}, "", 0},
        {"empty list", {}, "abc", -1},
        {"empty list, empty text", {}, "", -1},
        {"lower case", {"Yahoo", "Google", "Gmail"}, "goo", 1},
        {"upper case", {"Yahoo", "Google", "Gmail"}, "GOO", 1},
        {"mixed case", {"Yahoo", "google", "Gmail"}, "gOoG", 1},
        {"lowest index wins", {"abd", "abc", "ab"}, "ab", 0},
        {"longer than every name", {"a", "ab", "abc"}, "abcd", -1},
        {"equal to a whole name", {"Dodevs", "Dodev", "x"}, "DODEV", 0},
        {"whole name, exactly", {"x", "Dodev"}, "dodev", 1},
        {"no match", {"alpha", "beta"}, "gamma", -1},
        {"é finds É", {"ebay", "Et\xE9", "\xC9t\xE9"}, "\xE9", 2},
        {"É finds é", {"ebay", "\xE9t\xE9"}, "\xC9", 1},
        {"e does not find É", {"\xC9t\xE9", "ebay"}, "e", 1},
        {"é does not find e", {"ete", "etc"}, "\xE9", -1},
        {"accent inside", {"cafe", "caf\xC9s"}, "caf\xE9", 1},
        {"œ and Œ",
         {"oeuvre", "\x8C"
                    "uvre"},
         "\x9C",
         1},
        {"punctuation", {"a-b", "a.b", "a b"}, "A.B", 1},
        {"digits", {"v10", "v1", "V2"}, "v2", 2},
        {"ignorable end of the text", {"ab", "abc"}, "ab\x01", 0},
    };
    for (const Case& c : cases) {
        const TStringList list = ListOf(c.names);
        EXPECT_EQ(ChercheDansListBox(c.text, list), c.expected) << c.what;
        EXPECT_EQ(ReferenceSearch(c.text, list), c.expected) << c.what << " (reference)";
    }
}

TEST_F(Search, ReadsTheItemsOnly) {
    const TStringList list = ListOf({"b", "a"});
    EXPECT_EQ(ChercheDansListBox("A", list), 1);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b", "a"}));
}

// Letters and digits take the shortcut in an ordinary locale; a contraction
// keeps its letters out of it (Danish "aa" is å).
TEST_F(Search, PlainCharactersAreKnownPerLocale) {
    for (const char* locale : {"fr_FR.UTF-8", "C", "en_US.UTF-8"}) {
        UseLocale(locale);
        for (const char c :
             std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
            EXPECT_TRUE(AnsiComparesAlone(c)) << locale << " " << c;
        }
        EXPECT_FALSE(AnsiComparesAlone('\x01')) << locale; // ignorable
        EXPECT_FALSE(AnsiComparesAlone('\xE9')) << locale; // e plus an accent
    }
    UseLocale("da_DK.UTF-8");
    EXPECT_FALSE(AnsiComparesAlone('a'));
    EXPECT_TRUE(AnsiComparesAlone('b'));
    EXPECT_EQ(ChercheDansListBox("aa", ListOf({"aAbc", "Aalborg"})),
              ReferenceSearch("aa", ListOf({"aAbc", "Aalborg"})));
}

namespace {

// Texts where a shortcut could go wrong: case, accents, ligatures and their
// spelled-out forms, punctuation and controls the collator may ignore, digits.
const std::vector<std::string> TrickyTexts = {
    "",
    "a",
    "A",
    "b",
    "ab",
    "AB",
    "aB",
    "e",
    "E",
    "\xE9",
    "\xC9",
    "\xE8",
    "ae",
    "AE",
    "\xE6",
    "\xC6",
    "oe",
    "OE",
    "\x9C",
    "\x8C",
    "ss",
    "SS",
    "\xDF",
    "s",
    "aa",
    "AA",
    "aA",
    "\xE5",
    "\xC5",
    "ch",
    "CH",
    "cH",
    "c",
    "h",
    "l",
    "l\xB7",
    "al\xB7"
    "b",
    "alb",
    "axb",
    "a\x01x",
    "L\xB7",
    "ll",
    "-",
    "a-",
    "-a",
    "a-b",
    "ab-",
    "a b",
    "a  b",
    " ",
    "\t",
    "\n",
    "\r",
    "a\tb",
    "\x01",
    "a\x01",
    "\x01"
    "a",
    "a\x01"
    "b",
    "\x7F",
    "\x81",
    "\x8D",
    "\xAD",
    "a\xAD"
    "b",
    "\xA0",
    "'",
    "a'b",
    "\x92",
    "0",
    "1",
    "01",
    "10",
    "9",
    "\xB2",
    "2",
    "\xBD",
    "1/2",

    "\xFF",
    "y",
    "\x9F",
    "i",
    "I",
    "\xCD",
    "\xED",
    "th",
    "\xFE",
    "\xDE",
    "dz",
    "DZ",
    "cs",
    "CS",
    "zs",
    "\x8A",
    "\x9A",
    "\x8E",
    "\x9E",
    "\x80",
    "$",
    "_",
    ".",
    "a.",
    ".a",
    "a.b",
    "@",
    "w",
    "v",
    "vv",
    "W",
    "\x85",
    "...",
};

std::string RandomText(std::mt19937& random, const std::string& alphabet, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        text += alphabet[pick(random)];
    }
    return text;
}

// The same letters with some of their case flipped.
std::string FlipSomeCase(std::mt19937& random, std::string text) {
    for (char& c : text) {
        if (random() % 2 && std::isalpha(static_cast<unsigned char>(c))) {
            c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                              : std::tolower(c));
        }
    }
    return text;
}

} // namespace

TEST_F(Search, ShortcutsAnswerAsTheCollatorDoes) {
    std::string asciiLetters;
    for (char c = 'a'; c <= 'z'; ++c) {
        asciiLetters += c;
        asciiLetters += static_cast<char>(c - 'a' + 'A');
    }
    std::string everyByte;
    for (int b = 1; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    const std::string mixed = asciiLetters + "0123456789 -.'\x01\t\xE9\xC9\xE6\xDF\x9C\xB7\xAD";

    for (const char* locale : {"fr_FR.UTF-8", "C", "da_DK.UTF-8", "cs_CZ.UTF-8", "hu_HU.UTF-8",
                               "tr_TR.UTF-8", "sv_SE.UTF-8", "th_TH.UTF-8"}) {
        UseLocale(locale);
        SCOPED_TRACE(locale);
        // Every pair of the tricky texts.
        for (const std::string& text : TrickyTexts) {
            AnsiSameTextMatcher matcher(text);
            for (const std::string& other : TrickyTexts) {
                ASSERT_EQ(matcher.Matches(other), AnsiSameTextCollated(text, other))
                    << "'" << text << "' / '" << other << "'";
            }
        }
        // Every pair of single characters.
        for (int t = 0; t < 256; ++t) {
            AnsiSameTextMatcher matcher(std::string(1, static_cast<char>(t)));
            for (int o = 0; o < 256; ++o) {
                const std::string other(1, static_cast<char>(o));
                ASSERT_EQ(matcher.Matches(other),
                          AnsiSameTextCollated(std::string(1, static_cast<char>(t)), other))
                    << t << " / " << o;
            }
        }
        // Random texts, often the same letters in another case.
        std::mt19937 random(12345);
        for (int n = 0; n < 3000; ++n) {
            const std::string& alphabet = n % 3 == 0   ? asciiLetters
                                          : n % 3 == 1 ? mixed
                                                       : everyByte;
            const std::string text = RandomText(random, alphabet, 6);
            const std::string other =
                n % 2 ? FlipSomeCase(random, text) : RandomText(random, alphabet, 6);
            AnsiSameTextMatcher matcher(text);
            ASSERT_EQ(matcher.Matches(other), AnsiSameTextCollated(text, other))
                << "'" << text << "' / '" << other << "'";
        }
        // Whole searches over random lists.
        for (int n = 0; n < 200; ++n) {
            TStringList list;
            for (int i = 0; i < 30; ++i) {
                list.Add(RandomText(random, n % 2 ? asciiLetters : mixed, 5));
            }
            const std::string text = FlipSomeCase(
                random, std::string(list.Get(static_cast<int>(random() % 30)).substr(0, 2)));
            ASSERT_EQ(ChercheDansListBox(text, list), ReferenceSearch(text, list)) << text;
        }
    }
}

TEST_F(Search, CompareStringAFollowsTheUserLocale) {
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "abc", -1, "ABC", -1),
              CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abc", -1, "abc", -1), CSTR_EQUAL);
    EXPECT_NE(CompareStringA(LOCALE_USER_DEFAULT, 0, "abc", -1, "ABC", -1), CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "a", -1, "B", -1),
              CSTR_LESS_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "B", -1, "a", -1),
              CSTR_GREATER_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "\xE9", -1, "\xC9", -1),
              CSTR_EQUAL);
    EXPECT_NE(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "\xE9", -1, "e", -1),
              CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "abcdef", 3, "ABCxyz", 3),
              CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, nullptr, 0, "a", 1), 0);

    // ä sorts with a in French and after z in Swedish. LC_ALL wins over
    // LC_COLLATE, which wins over LANG.
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "\xE4", -1, "z", -1), CSTR_LESS_THAN);
    setenv("LC_ALL", "", 1);
    setenv("LC_COLLATE", "sv_SE.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "\xE4", -1, "z", -1), CSTR_GREATER_THAN);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "\xE4", -1, "z", -1), CSTR_LESS_THAN);
    UseLocale("sv_SE@euro");
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "\xE4", -1, "z", -1), CSTR_GREATER_THAN);
}
