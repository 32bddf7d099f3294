#pragma once
// UTF-8 to and from UTF-16, for the edges that read or write UTF-8.
#include <string>
#include <string_view>

// Each maximal ill-formed part of the input (a stray byte, a cut or overlong
// sequence, an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD,
// as Unicode recommends.
std::u16string Utf8ToUtf16(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
