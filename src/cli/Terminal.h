#pragma once
// Where the terminal's UTF-8 meets the book's Windows-1252. Nothing reaches
// the terminal as a control character (C0, DEL, C1): a name imported from
// anywhere could otherwise clear the screen or retitle the window. Such a
// character shows as "\x1b", its value in two hex digits; so does a byte of
// a file name that is no UTF-8.
#include <string>
#include <string_view>
#include <vector>

// An argument (name, URL, description, search text) as book text.
std::string BookTextFromArgument(std::string_view utf8);

// A book text for the terminal.
std::string TerminalText(std::string_view bookText);

// UTF-8 (an argument, a file name) for the terminal.
std::string TerminalUtf8(std::string_view utf8);

// A platform message for the terminal: Windows-1252, except the paths in
// `rawPaths`, which are file names as the system has them and are kept as
// they are.
std::string TerminalMessage(std::string_view message, const std::vector<std::string>& rawPaths);
