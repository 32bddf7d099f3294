#pragma once
// UTF-8 as bookmark files and terminals carry it. Invalid sequences read as
// U+FFFD, one for each maximal ill-formed part, as Unicode recommends.
#include <string>
#include <string_view>

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Every byte below 0x80.
bool IsAscii(std::string_view text);

bool IsValidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t c);

// Decodes the code point at text[pos] and moves pos past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

template <typename Visit> void ForEachCodePoint(std::string_view text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        visit(NextCodePoint(text, pos));
    }
}
