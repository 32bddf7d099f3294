/*
 * Converts the path from ANSI, with no test for UTF-8.
 */
#include "PathText.h"

#include "Ansi.h"

std::string PathForDisplay(std::string_view path) {
    return AnsiToUtf8(path);
}
