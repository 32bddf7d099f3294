#pragma once
// Where the terminal's UTF-8 meets the book's Windows-1252.
#include <string>
#include <string_view>
#include <vector>

// An argument (name, URL, description, search text) as book text.
std::string BookTextFromArgument(std::string_view utf8);

// A book text for the terminal.
std::string TerminalText(std::string_view bookText);

// A platform message for the terminal: Windows-1252, except the paths in
// `rawPaths`, which are file names as the system has them and are kept as
// they are.
std::string TerminalMessage(std::string_view message, const std::vector<std::string>& rawPaths);
