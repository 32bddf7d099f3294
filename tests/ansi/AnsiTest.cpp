#include "platform/core/Ansi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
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
        const std::u16string decoded = AnsiToUtf16(std::string(1, static_cast<char>(c.byte)));
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0], c.expected) << "byte " << int(c.byte);
    }
}

// Every UTF-16 unit outside the 256 the bytes decode to becomes '?'.
TEST(Ansi, CharactersWithoutAByteBecomeQuestionMarks) {
    const std::u16string image = AnsiToUtf16(AllBytes());
    const std::set<char16_t> encodable(image.begin(), image.end());
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        const char16_t unit = static_cast<char16_t>(c);
        const std::string out = Utf16ToAnsi(std::u16string(1, unit));
        ASSERT_EQ(out.size(), 1u) << std::hex << c;
        if (!encodable.count(unit)) {
            EXPECT_EQ(out, "?") << std::hex << c;
        }
    }
}

TEST(Ansi, SurrogatesEncodeAsOneQuestionMarkEach) {
    // U+1F600 is one character: one '?'. Lone halves are one '?' each.
    EXPECT_EQ(Utf16ToAnsi(u"a\U0001F600b"), "a?b");
    EXPECT_EQ(Utf16ToAnsi(u"\U0001F600\U0001F600"), "??");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{u'x', char16_t(0xD83D)}), "x?");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{char16_t(0xDE00), u'y'}), "?y");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), "??");
    EXPECT_EQ(Utf16ToAnsi(u"é€œ"), "\xE9\x80\x9C");
    EXPECT_EQ(Utf16ToAnsi(u""), "");
    EXPECT_EQ(AnsiToUtf16(""), u"");
}
