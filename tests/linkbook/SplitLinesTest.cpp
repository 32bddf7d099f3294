/*
 * Checks SplitLines and JoinLines on texts held in memory. A table of small texts sets the
 * expected lines by hand, then a plain splitter that walks one byte at a time gives the answer for
 * thousands of generated texts. A last test joins lines into bytes and splits them back, so that
 * the two functions are held to the same line ends.
 */
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

struct SplitCase {
    const char* what;
    // A std::string rather than a char pointer: with the s suffix on its literal it keeps the
    // bytes after an embedded NUL.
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

// The rule, one byte at a time: what the splitter must agree with wherever
// an end or a NUL falls, inside a block of bytes looked at together or
// across two.
Lines SplitByteByByte(const std::string& text) {
    Lines lines;
    std::string line;
    bool inLine = false;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            inLine = false;
            // A CR takes the LF right after it along, so "a\r\r\nb" ends a line at the first CR
            // and an empty one at the CR LF.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
            inLine = true;
        }
    }
    // Only bytes after the last end make a further line: "a\r\n" gives one line, "a\r\nb" two.
    if (inLine) {
        lines.push_back(line);
    }
    return lines;
}

TEST(SplitLinesTest, LongTextsSplitAsByteByByteWhereverTheEndsFall) {
    std::mt19937 random(2026);
    // NUL must stay last: a draw below 8 cannot reach it, so only every fourth round, drawing
    // below 9, may contain one.
    const char bytes[] = {'a', 'a', 'a', 'a', 'a', '\xE9', '\r', '\n', '\0'};
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 80, 'a');
        for (char& c : text) {
            // NULs rarer than ends, so that most texts go on past 16 bytes.
            c = bytes[random() % (round % 4 == 0 ? 9 : 8)];
        }
        ASSERT_EQ(SplitLines(text), SplitByteByByte(text)) << testing::PrintToString(text);
    }
}

TEST(SplitLinesTest, JoinEndsEveryLineWithCrLfAndSplitsBack) {
    const Lines lines = {"", "name", "", "\xE9t\xE9", ""};
    // The empty last line survives the round trip because it too gets its own CR LF: five lines,
    // five ends.
    const std::string bytes = JoinLines(lines);
    EXPECT_EQ(bytes, "\r\nname\r\n\r\n\xE9t\xE9\r\n\r\n");
    EXPECT_EQ(SplitLines(bytes), lines);
    EXPECT_EQ(JoinLines(std::vector<std::string>{}), "");
}

} // namespace
