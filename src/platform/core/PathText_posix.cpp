/*
 * Keeps a valid UTF-8 path's bytes and converts others from ANSI.
 */
#include "PathText.h"

#include "Ansi.h"
#include "Utf8.h"

std::string PathForDisplay(std::string_view path) {
    return IsValidUtf8(path) ? std::string(path) : AnsiToUtf8(path);
}
