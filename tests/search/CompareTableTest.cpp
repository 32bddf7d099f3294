// How Windows' CompareStringA compares two Windows-1252 texts ignoring case,
// as measured in the French and US English locales. Written against the
// platform's CompareStringA alone, so that the same cases run on Windows.
#include "platform/core/CompareString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

// An empty view may hold no pointer at all; CompareStringA refuses a null text.
bool SameText(std::string_view a, std::string_view b) {
    a = a.empty() ? "" : a;
    b = b.empty() ? "" : b;
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                          static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

// The pairs of different single bytes Windows finds equal.
std::set<std::pair<int, int>> EqualPairs() {
    std::set<std::pair<int, int>> pairs;
    for (int c = 'A'; c <= 'Z'; ++c) {
        pairs.insert({c, c + 0x20});
    }
    for (const auto& pair : {std::pair{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}}) {
        pairs.insert(pair); // Š Œ Ž Ÿ
    }
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) { // × and ÷ are no letters
            pairs.insert({c, c + 0x20});
        }
    }
    pairs.insert({0x5E, 0x88}); // ^ and ˆ
    return pairs;
}

std::string Byte(int b) {
    return std::string(1, static_cast<char>(b));
}

} // namespace

// NUL and the soft hyphen are both ignored: each alone is the empty text.
TEST(CompareTable, SingleBytesAreEqualOnlyInTheMeasuredPairs) {
    const auto pairs = EqualPairs();
    ASSERT_EQ(pairs.size(), 61u);
    const auto ignored = [](int b) { return b == 0x00 || b == 0xAD; };
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const bool expected =
                a == b || pairs.count({a, b}) || pairs.count({b, a}) || (ignored(a) && ignored(b));
            ASSERT_EQ(SameText(Byte(a), Byte(b)), expected) << std::hex << a << " / " << b;
        }
    }
}

TEST(CompareTable, TextsAsWindowsComparesThem) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        // Accents count; case does not.
        {"\xE9", "e", false},
        {"\xC8", "E", false},
        {"\xC9t\xE9", "\xE9T\xC9", true},
        {"\xAA", "a", false},
        {"\xBA", "o", false},
        {"\xB9\xB2\xB3", "123", false},
        {"\xA0", " ", false},
        // Control bytes are never ignored.
        {"a\x01"
         "b",
         "ab", false},
        {"a\x7F"
         "b",
         "ab", false},
        {"a\x81"
         "b",
         "ab", false},
        // Signs are no spelled-out letters, and count inside words.
        {"\x99", "TM", false},
        {"\x85", "...", false},
        {"co-op", "coop", false},
        {"l'ami", "lami", false},
        // The soft hyphen is ignored, and so is NUL.
        {std::string_view("a\0b", 3), "ab", true},
        {std::string_view("\0", 1), "\xAD", true},
        {"a\xAD"
         "b",
         "ab", true},
        {"\xAD", "", true},
        {"\xAD\xAD"
         "A",
         "a", true},
        // Four letters compare as two.
        {"\xE6", "ae", true},
        {"\xC6", "AE", true},
        {"\xC6", "ae", true},
        {"\x9C", "oe", true},
        {"\x8C"
         "uvre",
         "oeuvre", true},
        {"\xDF", "ss", true},
        {"\xDF", "SS", true},
        {"\xFE", "th", true},
        {"\xDE", "TH", true},
        {"Stra\xDF"
         "e",
         "strasse", true},
        {"\xC6sop", "aesop", true},
        {"\xE6", "a", false},
        {"\xDF", "s", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.equal) << "'" << c.a << "' / '" << c.b << "'";
        EXPECT_EQ(SameText(c.b, c.a), c.equal) << "'" << c.b << "' / '" << c.a << "'";
    }
}
