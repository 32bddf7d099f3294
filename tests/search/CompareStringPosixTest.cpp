// POSIX only: the order the stand-in gives unequal texts, and what it
// refuses. Only equality is relied on, and there it answers as Windows
// does (CompareTableTest, CompareWithWindowsTest); Windows' own order differs
// in places ('-' sorts before ' ') and it takes any negative length as -1.
#include "platform/core/CompareString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Search, CompareStringAOrdersUnequalTexts) {
    const auto compare = [](const char* a, const char* b, DWORD flags = NORM_IGNORECASE) {
        return CompareStringA(LOCALE_USER_DEFAULT, flags, a, -1, b, -1);
    };
    // Signs, then digits, then letters; base letter first, then accent, then case.
    const std::vector<std::string> sorted = {
        "",
        " ",
        "-",
        "0",
        "1",
        "\xB9",
        "10",
        "2",
        "a",
        "\xE1",
        "ab",
        "B",
        "\xE9"
        "a",
        "eb",
        "\xE9"
        "b",
        "z",
    };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            const int expected = i < j ? CSTR_LESS_THAN : i > j ? CSTR_GREATER_THAN : CSTR_EQUAL;
            EXPECT_EQ(compare(sorted[i].c_str(), sorted[j].c_str()), expected)
                << "'" << sorted[i] << "' / '" << sorted[j] << "'";
        }
    }
    // Case counts without NORM_IGNORECASE, the rest of the rules stay.
    EXPECT_EQ(compare("abc", "abc", 0), CSTR_EQUAL);
    EXPECT_EQ(compare("abc", "ABC", 0), CSTR_LESS_THAN);
    EXPECT_EQ(compare("ABC", "abd", 0), CSTR_LESS_THAN);
    EXPECT_EQ(compare("^", "\x88", 0), CSTR_EQUAL);
    EXPECT_EQ(compare("\xC6sop", "AEsop", 0), CSTR_EQUAL);
    EXPECT_EQ(compare("\xC6sop", "aesop", 0), CSTR_GREATER_THAN);
    EXPECT_EQ(compare("a\xAD"
                      "b",
                      "ab", 0),
              CSTR_EQUAL);
    // Lengths, failures.
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "abcdef", 3, "ABCxyz", 3),
              CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "ab\0c", 4, "AB\0C", 4),
              CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, nullptr, 0, "a", 1), 0);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "a", -2, "a", 1), 0);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0x1000, "a", 1, "a", 1), 0);
}
