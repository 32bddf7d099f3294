#pragma once
// UTF-8 as files, terminals and the file system carry it. Each maximal
// ill-formed part of a text (a stray byte, a cut or overlong sequence, an
// encoded surrogate, a value above U+10FFFF) reads as one U+FFFD, as Unicode
// recommends.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point at text[pos] and moves pos past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

template <typename Visit> void ForEachCodePoint(std::string_view text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        visit(NextCodePoint(text, pos));
    }
}

void AppendUtf8(std::string& out, char32_t c);

// Every byte below 0x80.
bool IsAscii(std::string_view text);
bool IsValidUtf8(std::string_view text);
// The text with every ill-formed part replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

std::u16string Utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// A letter's small form in the Latin, Greek and Cyrillic alphabets; any
// other character as it is.
char32_t SmallLetter(char32_t c);
// A text's characters with its letters small: how a person sorts names,
// letter case aside.
std::u32string SmallLetters(std::string_view utf8);
