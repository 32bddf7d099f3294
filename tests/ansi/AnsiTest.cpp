#include "platform/core/Ansi.h"
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// Windows' best-fit pairs as the data file lists them, read here on their
// own so that the generated table is checked against its source.
std::map<char16_t, unsigned char> BestFitFromFile() {
    std::ifstream file(BEST_FIT_DATA);
    std::map<char16_t, unsigned char> pairs;
    std::string line;
    while (std::getline(file, line)) {
        unsigned unit = 0;
        unsigned byte = 0;
        if (std::sscanf(line.c_str(), "U+%4X %2X", &unit, &byte) == 2) {
            pairs[static_cast<char16_t>(unit)] = static_cast<unsigned char>(byte);
        }
    }
    return pairs;
}

std::string Byte(unsigned char b) {
    return std::string(1, static_cast<char>(b));
}

} // namespace

TEST(Ansi, EveryByteRoundTrips) {
    const std::string bytes = AllBytes();
    const std::u16string text = AnsiToUtf16(bytes);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(Utf16ToAnsi(text), bytes);
}

TEST(Ansi, DecodesTheWindows1252Block) {
    struct Case {
        unsigned char byte;
        char16_t expected;
    };
    const Case cases[] = {
        {0x41, u'A'},      {0x00, u'\0'},     {0x7F, u'\u007F'}, {0x80, u'\u20AC'},
        {0x81, u'\u0081'}, {0x82, u'\u201A'}, {0x83, u'\u0192'}, {0x8A, u'\u0160'},
        {0x8C, u'\u0152'}, {0x8D, u'\u008D'}, {0x8E, u'\u017D'}, {0x8F, u'\u008F'},
        {0x90, u'\u0090'}, {0x91, u'\u2018'}, {0x96, u'\u2013'}, {0x97, u'\u2014'},
        {0x98, u'\u02DC'}, {0x99, u'\u2122'}, {0x9C, u'\u0153'}, {0x9D, u'\u009D'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xC9, u'\u00C9'}, {0xE9, u'\u00E9'},
        {0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        const std::u16string decoded = AnsiToUtf16(Byte(c.byte));
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0], c.expected) << "byte " << int(c.byte);
    }
}

// Every UTF-16 unit: its own byte, else the best fit the data file gives,
// else '?'.
TEST(Ansi, EveryCharacterConvertsAsWindowsDoes) {
    const std::map<char16_t, unsigned char> bestFit = BestFitFromFile();
    ASSERT_EQ(bestFit.size(), 441u) << "cannot read " << BEST_FIT_DATA;
    const std::u16string image = AnsiToUtf16(AllBytes());
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        const char16_t unit = static_cast<char16_t>(c);
        const std::string out = Utf16ToAnsi(std::u16string(1, unit));
        const auto exact = image.find(unit);
        const auto fit = bestFit.find(unit);
        if (exact != std::u16string::npos) {
            ASSERT_EQ(fit, bestFit.end()) << "best fit for an exact character " << std::hex << c;
            ASSERT_EQ(out, Byte(static_cast<unsigned char>(exact))) << std::hex << c;
        } else if (fit != bestFit.end()) {
            ASSERT_EQ(out, Byte(fit->second)) << std::hex << c;
        } else {
            ASSERT_EQ(out, "?") << std::hex << c;
        }
    }
    // The issue's own examples, and one character Windows has no fit for.
    EXPECT_EQ(Utf16ToAnsi(u"\u0101\u0142\u2010\uFF21\u0160\u20AC"), "al-A\x8A\x80");
    EXPECT_EQ(Utf16ToAnsi(u"\u4E2D"), "?");
}

// As Windows does: each half of a surrogate pair has no byte and no fit.
TEST(Ansi, SurrogatesEncodeAsOneQuestionMarkPerUnit) {
    EXPECT_EQ(Utf16ToAnsi(u"a\U0001F600b"), "a??b");
    EXPECT_EQ(Utf16ToAnsi(u"\U0001F600\U0001F600"), "????");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{u'x', char16_t(0xD83D)}), "x?");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{char16_t(0xDE00), u'y'}), "?y");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), "??");
    EXPECT_EQ(Utf16ToAnsi(u"é€œ"), "\xE9\x80\x9C");
    EXPECT_EQ(Utf16ToAnsi(u""), "");
    EXPECT_EQ(AnsiToUtf16(""), u"");
}

TEST(Ansi, BookTextHasNoLineBreakAndNoNul) {
    using namespace std::string_literals;
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"a\r\nb", "a b"},  {u"a\rb", "a b"},      {u"a\nb", "a b"},
        {u"\r\n\r\n", "  "}, {u"a\r\r\nb", "a  b"}, {u"a\n\rb", "a  b"},
        {u"\r", " "},        {u"a\0b\0"s, "ab"},    {u"\t\u0101\u00A0\r\n\u2010", "\ta\xA0 -"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16ToBookText(c.text), c.expected);
    }
    // The plain conversion keeps them: it is not the door into the book.
    EXPECT_EQ(Utf16ToAnsi(u"a\r\n\0"s), "a\r\n\0"s);
}

TEST(Ansi, Utf8DecodesWellFormedTextAndReplacesTheRest) {
    using namespace std::string_literals;
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9\xE2\x82\xAC", u"é€"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"a\0b"s, u"a\0b"s},
        {"\x80", u"\uFFFD"},                               // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},           // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF5\xFF", u"\uFFFD\uFFFD"},
        {"\xE2\x82", u"\uFFFD"}, // cut short at the end
        {"\xE2\x82"
         "A",
         u"\uFFFDA"}, // cut short: the next byte counts
        {"\xF0\x9F\x98"
         "\xC3\xA9",
         u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
        // Valid is what decodes and encodes back to the same bytes, also
        // among runs of ASCII and accented letters that are passed quickly.
        for (const std::string& before : {""s, "abcdefghijk"s, "\xC3\xA9t\xC3\xA9 abcdefgh"s}) {
            for (const std::string& after : {""s, "x"s, "abcdefghijklmnop\xC3\xA0"s}) {
                const std::string text = before + c.utf8 + after;
                EXPECT_EQ(IsValidUtf8(text), Utf16ToUtf8(Utf8ToUtf16(text)) == text)
                    << testing::PrintToString(text);
            }
        }
    }
    EXPECT_EQ(Utf8ToBookText("\xC3\x89t\xC3\xA9\r\n\xC4\x81\xF0\x9F\x98\x80\xFF"),
              "\xC9t\xE9 a???");
}

TEST(Ansi, AnsiToUtf8EncodesEachByte) {
    EXPECT_EQ(AnsiToUtf8("a\xE9\x80\x81\x9F"), "a\xC3\xA9\xE2\x82\xAC\xC2\x81\xC5\xB8");
    EXPECT_EQ(AnsiToUtf8(""), "");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD83D), u'x'}), "\xEF\xBF\xBDx");
    // Every byte but CR, LF and NUL comes back through the UTF-8 door.
    std::string bytes;
    for (const char c : AllBytes()) {
        if (c != '\r' && c != '\n' && c != '\0') {
            bytes += c;
        }
    }
    EXPECT_EQ(Utf8ToBookText(AnsiToUtf8(bytes)), bytes);
}

// ASCII and Latin-1 letters take a shorter way than other characters: both
// ways give the same bytes, on every byte and character up to U+00FF alone
// and among others, and on texts that leave the shorter way part-way.
TEST(Ansi, TheDirectWayGivesWhatTheGeneralWayGives) {
    std::vector<std::string> texts = {"",
                                      "abc",
                                      "caf\xC3\xA9",
                                      "a\r\nb",
                                      "a\0b",
                                      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
                                      "\xC2\x85x",
                                      "\xC3",
                                      "\xC3(",
                                      "\xC2\xA0\xC3\xBF",
                                      "x\xFFy",
                                      "\xC0\xAF",
                                      "\xC1\xBF"};
    for (char32_t c = 1; c <= 0x100; ++c) {
        std::string one;
        AppendUtf8(one, c);
        texts.push_back(one);
        texts.push_back("a" + one + "\xC3\xA9");
    }
    // Plain ASCII passes eight bytes at a time: each text also at each place
    // of such a run.
    const std::string run = "0123456789abcdefghij";
    for (std::size_t i = 0, count = texts.size(); i < count; ++i) {
        for (const std::size_t at : {1, 7, 8, 9, 16}) {
            texts.push_back(run.substr(0, at) + texts[i] + run);
        }
    }
    for (char c = 1; c < 0x20; ++c) {
        for (std::size_t at = 0; at < 17; ++at) {
            texts.push_back(std::string(run).insert(at, 1, c));
        }
    }
    std::string out = "what was there";
    for (const std::string& text : texts) {
        const std::string general = Utf16ToBookText(Utf8ToUtf16(text));
        EXPECT_EQ(Utf8ToBookText(text), general) << ::testing::PrintToString(text);
        // Into a buffer that serves again, saying whether it kept every
        // character as it was.
        EXPECT_EQ(Utf8ToBookTextExactly(text, out), AnsiToUtf8(general) == text)
            << ::testing::PrintToString(text);
        EXPECT_EQ(out, general) << ::testing::PrintToString(text);
    }
    const std::string bytes = AllBytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string text = std::string("a").append(1, bytes[i]).append("\xE9z");
        EXPECT_EQ(AnsiToUtf8(text), Utf16ToUtf8(AnsiToUtf16(text))) << i;
    }
    EXPECT_EQ(AnsiToUtf8(bytes), Utf16ToUtf8(AnsiToUtf16(bytes)));
}

TEST(Ansi, SmallLettersFoldLatinGreekAndCyrillicOnly) {
    // Capitals of the three alphabets, the sign × (between À and Þ) and
    // letters without a small form.
    EXPECT_EQ(SmallLetters("AÀÞ×ĀāΩЁЯ€1"), U"aàþ×āāωёя€1");
    EXPECT_EQ(SmallLetters(""), U"");
}
