#pragma once
// ANSI texts are Windows-1252 bytes. They become Unicode only at the edges
// that need it (widgets, UTF-8 files and the command line). Every byte value
// round-trips: the five bytes Windows-1252 leaves undefined map to the C1
// controls of the same value.
#include <string>
#include <string_view>

std::u16string AnsiToUtf16(std::string_view ansi);

// As Windows converts for a program of this kind: the exact byte when there
// is one, else Windows' best fit (ā is a, "‐" is "-", "Ａ" is "A"), else '?'.
// Windows converts unit by unit: a character outside the BMP (a surrogate
// pair) is "??", a lone surrogate '?'. NUL passes through.
std::string Utf16ToAnsi(std::u16string_view text);

// The one rule by which outside text becomes book text: CR LF, CR and LF
// each become one blank (a line of the data file cannot hold a line break),
// NUL is dropped, then Utf16ToAnsi.
std::string Utf16ToBookText(std::u16string_view text);

// The same from UTF-8; invalid UTF-8 becomes U+FFFD, hence '?'.
std::string Utf8ToBookText(std::string_view utf8);
// The same into `out`, whose room serves again.
void Utf8ToBookText(std::string_view utf8, std::string& out);
// The same, true when every character had its own byte (no line break, NUL
// or best fit on the way), so that AnsiToUtf8 gives `utf8` back.
bool Utf8ToBookTextExactly(std::string_view utf8, std::string& out);

std::string AnsiToUtf8(std::string_view ansi);
