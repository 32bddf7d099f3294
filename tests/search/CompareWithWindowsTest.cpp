// Windows only: the comparison tables other systems use (AnsiCollation)
// against Windows' own CompareStringA, in the French and English locales.
#include "platform/core/AnsiCollation.h"
#include "platform/core/CompareString.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr LCID French = 0x040C;
constexpr LCID English = 0x0409;

bool WindowsEqual(LCID locale, DWORD flags, const std::string& a, const std::string& b) {
    return ::CompareStringA(locale, flags, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                            static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool TablesEqual(DWORD flags, const std::string& a, const std::string& b) {
    return CompareAnsiTexts(flags, a, b) == CSTR_EQUAL;
}

// Bytes where the tables have something to say, and a few plain ones.
const std::string Alphabet = std::string("aAeE\xE9\xC9\xE8oO\x9C\x8C\xE6\xC6sS\xDFtThH\xFE\xDE"
                                         "\xAD\x00\x01\x7F\x81^\x88 \xA0-'.1\xB9yY\xFF\x9F",
                                         42);

std::string RandomText(std::mt19937& random, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        text += Alphabet[pick(random)];
    }
    return text;
}

} // namespace

TEST(CompareWithWindows, EveryPairOfBytesAnswersAsWindows) {
    for (const LCID locale : {French, English}) {
        for (const DWORD flags : {DWORD{0}, DWORD{NORM_IGNORECASE}}) {
            for (int a = 0; a < 256; ++a) {
                for (int b = 0; b < 256; ++b) {
                    const std::string x(1, static_cast<char>(a));
                    const std::string y(1, static_cast<char>(b));
                    ASSERT_EQ(TablesEqual(flags, x, y), WindowsEqual(locale, flags, x, y))
                        << std::hex << "locale " << locale << " flags " << flags << ": " << a
                        << " / " << b;
                }
            }
        }
    }
}

// Texts of up to five characters drawn from the bytes that spell out, fold,
// are ignored or look alike; half of them made equal but for case.
TEST(CompareWithWindows, TextsAnswerAsWindows) {
    std::mt19937 random(2024);
    for (int n = 0; n < 40000; ++n) {
        const std::string a = RandomText(random, 5);
        std::string b = n % 2 ? RandomText(random, 5) : a;
        for (char& c : b) {
            if (n % 2 == 0 && random() % 2) {
                c = static_cast<char>(c ^ 0x20); // the other case, or another byte
            }
        }
        const DWORD flags = n % 4 < 2 ? NORM_IGNORECASE : 0;
        const LCID locale = n % 3 ? French : English;
        ASSERT_EQ(TablesEqual(flags, a, b), WindowsEqual(locale, flags, a, b))
            << "flags " << flags << ": '" << a << "' / '" << b << "'";
        // And the search's own matcher, in the user's locale.
        if (flags == NORM_IGNORECASE) {
            ASSERT_EQ(AnsiSameTextMatcher(a).Matches(b), TablesEqual(flags, a, b))
                << "'" << a << "' / '" << b << "'";
        }
    }
}
