#pragma once
// Where bookmark texts cross between UTF-8 and the book's Windows-1252: the
// one place the import and the export convert.
#include <string>
#include <string_view>

// A name or description: the program's one conversion rule.
std::string BookTextFromUtf8(std::string_view utf8);
// The same into `out`, whose room serves again.
void BookTextFromUtf8(std::string_view utf8, std::string& out);

// An address: the same rule, except that a character with no exact
// Windows-1252 byte is percent-encoded (its UTF-8 bytes as %XX), and a host
// name holding one is written in its IDNA form ("xn--..."): the standard
// forms of an address, so the link still leads to the same page instead of
// one with '?' or a look-alike letter in it.
std::string BookUrlFromUtf8(std::string_view utf8);
void BookUrlFromUtf8(std::string_view utf8, std::string& out);

// The name of a link that has none: its address as a text of the file
// reads, white space collapsed to single blanks and trimmed, control
// characters left out.
std::string NameFromAddress(std::string_view url);

// True when BookTextFromUtf8 keeps every character of `utf8`: each has its
// own Windows-1252 byte (line breaks, which become blanks, aside).
bool KeptExactly(std::string_view utf8);

std::string Utf8FromBookText(std::string_view bookText);
