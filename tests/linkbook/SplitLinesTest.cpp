#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

struct SplitCase {
    const char* what;
    std::string text;
    Lines lines;
};

TEST(SplitLinesTest, DividesAtEveryKindOfLineEnd) {
    const SplitCase cases[] = {
        {"empty text", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR at the very end", "a\n\r", {"a", ""}},
        {"no final end", "a\r\nb", {"a", "b"}},
        {"one line, no end", "a", {"a"}},
        {"only a line end", "\r\n", {""}},
        {"blank lines are lines", "\r\n\r\nx\r\n\n", {"", "", "x", ""}},
        {"NUL ends the text", "a\r\nb\0c\r\nd\r\n"s, {"a", "b"}},
        {"NUL right after an end", "a\r\n\0b\r\n"s, {"a"}},
        {"NUL between CR and LF", "a\r\0\nb"s, {"a"}},
        {"NUL first", "\0a\r\n"s, {}},
        {"other control bytes are text", "\t\x1A\x7F\r\n", {"\t\x1A\x7F"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.what;
    }
}

TEST(SplitLinesTest, JoinEndsEveryLineWithCrLfAndSplitsBack) {
    const Lines lines = {"", "name", "", "\xE9t\xE9", ""};
    const std::string bytes = JoinLines(lines);
    EXPECT_EQ(bytes, "\r\nname\r\n\r\n\xE9t\xE9\r\n\r\n");
    EXPECT_EQ(SplitLines(bytes), lines);
    EXPECT_EQ(JoinLines(std::vector<std::string>{}), "");
}

} // namespace
