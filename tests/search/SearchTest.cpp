/*
 * Holds the list search against two yardsticks: a table of fixed answers, and a brute-force loop
 * that asks CompareStringA about the beginnings of each item in turn. AnsiSameTextMatcher is
 * judged in the same way, with CompareStringA on whole texts as the reference, over chosen texts,
 * all pairs of single bytes and random texts. The random parts show only that both sides agree;
 * the fixed table is what pins the answers themselves. Each test builds its own lists and its own
 * generator, so the tests can run in any order.
 */
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"

#include "platform/core/CompareString.h"
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// An empty view may hold no pointer at all; CompareStringA refuses a null text.
bool SameText(std::string_view a, std::string_view b) {
    a = a.empty() ? "" : a;
    b = b.empty() ? "" : b;
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                          static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

// The search in its plainest form: the first item of which some beginning
// (a whole number of its bytes) compares equal with the text by
// CompareStringA.
int ReferenceSearch(const std::string& text, const TStrings& items) {
    // Items are tried in list order and the first hit returns, so the lowest index wins. With no
    // items even an empty text gives -1.
    for (int i = 0; i < items.Count(); ++i) {
        const std::string_view item = items.Get(i);
        // Starts at 0, so an empty text matches any item at once, and runs up to the full size, so
        // a whole name counts as its own beginning. "\x8Cuvres" is not found by "o": its
        // beginnings read as "", "oe", "oeu" and so on, and none of them is "o".
        for (std::size_t k = 0; k <= item.size(); ++k) {
            if (SameText(item.substr(0, k), text)) {
                return i;
            }
        }
    }
    return -1;
}

} // namespace

TEST(Search, FindsTheFirstNameBeginningWithTheText) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string text;
        int expected;
    };
    // Names and texts are Windows-1252 bytes. A hex escape swallows every hex digit after it, so
    // "\xDF" and "e" must stay separate literals, while "\x8Cuvre" can be written whole because u
    // is no hex digit. For "strass", the first five bytes of "Stra\xDF" "e" already read as the
    // six letters sought, hence index 1.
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
        {"œ typed finds its two letters", {"oeuvre", "\x8Cuvre"}, "\x9C", 0},
        {"oe finds Œuvres", {"Orange", "\x8Cuvres compl\xE8tes"}, "oe", 1},
        {"oeuvres finds Œuvres", {"Orange", "\x8Cuvres compl\xE8tes"}, "oeuvres", 1},
        {"o ends inside Œ", {"\x8Cuvres", "orge"}, "o", 1},
        {"ae finds æ", {"Adam", "\xE6ther"}, "ae", 1},
        {"ss finds ß",
         {"Strasbourg", "Stra\xDF"
                        "e"},
         "strass",
         1},
        {"punctuation", {"a-b", "a.b", "a b"}, "A.B", 1},
        {"digits", {"v10", "v1", "V2"}, "v2", 2},
        {"a control byte counts", {"ab", "abc", "Ab\x01"}, "ab\x01", 2},
        {"a soft hyphen in a name", {"b", "co\xADop", "cool"}, "coo", 1},
        // What Windows finds, as measured.
        {"oeuvre", {"\x8Cuvre", "oeuvres"}, "oeuvre", 0},
        {"strasse",
         {"Stra\xDF"
          "e",
          "strasse-x"},
         "strasse",
         0},
        {"m2", {"m\xB2", "m2 immo"}, "m2", 1},
        {"le monde :", {"Le Monde\xA0: actu", "le monde : x"}, "le monde :", 1},
        {"coo", {"co-op", "cool"}, "coo", 1},
    };
    for (const Case& c : cases) {
        const TStringList list = ListOf(c.names);
        EXPECT_EQ(ChercheDansListBox(c.text, list), c.expected) << c.what;
        // The reference must meet the table too, since the random lists further down have no other
        // judge.
        EXPECT_EQ(ReferenceSearch(c.text, list), c.expected) << c.what << " (reference)";
    }
}

TEST(Search, ReadsTheItemsOnly) {
    // Out of alphabetical order and in lower case on purpose: sorting or folding the items in
    // place would show in Lines().
    const TStringList list = ListOf({"b", "a"});
    EXPECT_EQ(ChercheDansListBox("A", list), 1);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b", "a"}));
}

namespace {

// Texts where folding could go wrong: case, accents, the four letters that
// read as two and their spelled-out forms, the ignored soft hyphen, controls.
const std::vector<std::string> TrickyTexts = {
    "",
    "a",
    "A",
    "ab",
    "aB",
    "e",
    "\xE9",
    "\xC9",
    "ae",
    "AE",
    "\xE6",
    "\xC6",
    "a\xE6",
    "aae",
    "oe",
    "OE",
    "\x9C",
    "\x8C",
    "ss",
    "S",
    "\xDF",
    "\xDF\xDF",
    "sss",
    "th",
    "TH",
    "\xFE",
    "\xDE",
    "t",
    "\xAD",
    "a\xAD",
    "\xAD"
    "a",
    "a\xAD"
    "b",
    "\xAD\xAD",
    "\x01",
    "a\x01",
    "^",
    "\x88",
    "\xFF",
    "\x9F",
    "y",
    "\xA0",
    " ",
    "-",
    "co-op",
    "coop",
    "\xB2",
    "2",
};

std::string RandomText(std::mt19937& random, const std::string& alphabet, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    // Both bounds are inclusive, hence the - 1. The alphabet must not be empty, or the unsigned
    // size would wrap round to a huge upper bound.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        text += alphabet[pick(random)];
    }
    return text;
}

// The same text with some ASCII letters in the other case, some letters
// spelled as their two-letter forms, or soft hyphens put in.
std::string Disguise(std::mt19937& random, const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Draws 3 to 5 fall to the default, so about half the bytes stay as they are. Each byte
        // gives one or two, so the result is at most twice as long as the text.
        switch (random() % 6) {
        case 0:
            out += std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
            break;
        case 1:
            out += c == '\xE6' ? "ae" : c == '\xDF' ? "SS" : std::string(1, c);
            break;
        case 2:
            out += std::string("\xAD") + c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

TEST(Search, MatcherAnswersAsCompareStringA) {
    for (const std::string& text : TrickyTexts) {
        // One matcher answers for the whole inner loop, so an answer that depended on earlier
        // calls would show. Both loops cover the full list, so each pair is asked in both
        // directions.
        const AnsiSameTextMatcher matcher(text);
        for (const std::string& other : TrickyTexts) {
            ASSERT_EQ(matcher.Matches(other), SameText(text, other))
                << "'" << text << "' / '" << other << "'";
        }
    }
    // Starts at 0: the string is built with a length, so NUL is a real one-byte text here.
    for (int t = 0; t < 256; ++t) {
        const std::string text(1, static_cast<char>(t));
        const AnsiSameTextMatcher matcher(text);
        for (int o = 0; o < 256; ++o) {
            const std::string other(1, static_cast<char>(o));
            ASSERT_EQ(matcher.Matches(other), SameText(text, other)) << t << " / " << o;
        }
    }
    // NUL is left out of the random texts; the single-byte loop above has covered it.
    std::string everyByte;
    for (int b = 1; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    const std::string mixed = "abeEhoOsStT-\xE6\xC6\xDF\x9C\x8C\xFE\xDE\xAD\xE9\xC9^\x88\x01";
    // The fixed seed repeats the same texts on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(12345);
    for (int n = 0; n < 20000; ++n) {
        const std::string text = RandomText(random, n % 2 ? mixed : everyByte, 6);
        // Two independent random texts are seldom equal, so two times in three the other text is a
        // disguised copy. The alphabet turns on n % 2 and this choice on n % 3, so every six
        // rounds both alphabets meet both kinds.
        const std::string other =
            n % 3 ? Disguise(random, text) : RandomText(random, n % 2 ? mixed : everyByte, 6);
        const AnsiSameTextMatcher matcher(text);
        ASSERT_EQ(matcher.Matches(other), SameText(text, other))
            << "'" << text << "' / '" << other << "'";
    }
    for (int n = 0; n < 300; ++n) {
        TStringList list;
        for (int i = 0; i < 30; ++i) {
            list.Add(RandomText(random, mixed, 5));
        }
        // Cut first, then disguised: up to three bytes of a name can become six. An empty name is
        // fine, as substr(0, 3) takes what there is.
        const std::string text =
            Disguise(random, std::string(list.Get(static_cast<int>(random() % 30)).substr(0, 3)));
        // The index of the picked name is not the expected answer, because an earlier name may
        // begin the same way; only the reference can tell.
        ASSERT_EQ(ChercheDansListBox(text, list), ReferenceSearch(text, list))
            << text << " in " << testing::PrintToString(list.Lines());
    }
}
