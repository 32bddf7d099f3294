#pragma once
// STAND-IN: the program's one rule for outside text becoming book text is
// being added to platform/core/Ansi.h under these exact names. When it lands,
// delete this file and its .cpp and include "platform/core/Ansi.h" instead.
#include <string>
#include <string_view>

// UTF-8 to Windows-1252 book text: CR LF, CR and LF each become one blank, NUL
// is dropped, invalid UTF-8 becomes U+FFFD (hence '?'), then Utf16ToAnsi.
std::string Utf8ToBookText(std::string_view utf8);

// Windows-1252 book text to UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
