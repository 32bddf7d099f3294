#pragma once
// A path as a text to show: the file system's bytes read as it spells them.
#include <string>
#include <string_view>

// UTF-8 for the screen: on POSIX the bytes themselves when they are UTF-8,
// else read as Windows-1252; on Windows, the code page's.
std::string PathForDisplay(std::string_view path);
