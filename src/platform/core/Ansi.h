#pragma once
// ANSI texts are Windows-1252 bytes. They become Unicode only at the edges
// that need it (widgets, collation). Every byte value round-trips: the five
// bytes Windows-1252 leaves undefined map to the C1 controls of the same value.
#include <string>
#include <string_view>

std::u16string AnsiToUtf16(std::string_view ansi);

// A character with no Windows-1252 byte becomes '?'.
std::string Utf16ToAnsi(std::u16string_view text);
