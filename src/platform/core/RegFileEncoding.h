#pragma once
// The byte forms a settings file comes in: REGEDIT4 in the ANSI code page,
// and regedit's "Windows Registry Editor Version 5.00" exports in UTF-16LE
// with a byte-order mark or in UTF-8. Lines are handled as ANSI text inside;
// what is written back goes out in the file's own form.
#include <string>
#include <string_view>
#include <vector>

enum class RegEncoding { Ansi, Utf8, Utf8Bom, Utf16Le };

inline constexpr std::string_view RegEdit4Header = "REGEDIT4";
inline constexpr std::string_view RegEdit5Header = "Windows Registry Editor Version 5.00";

RegEncoding DetectRegEncoding(std::string_view bytes);

// The physical lines, each with its line end; the byte-order mark stays at
// the start of the first.
std::vector<std::string_view> SplitRegLines(std::string_view bytes, RegEncoding encoding);

// A physical line as ANSI text, line end included, byte-order mark left out.
// A character the code page lacks becomes '?'.
std::string DecodeRegLine(std::string_view raw, RegEncoding encoding);

// ANSI text in the file's form (no byte-order mark).
std::string EncodeRegText(std::string_view ansi, RegEncoding encoding);

// Registry text data as regedit 5.00 stores it (UTF-16LE) and back.
std::string AnsiFromUtf16Bytes(std::string_view bytes);
std::string Utf16BytesFromAnsi(std::string_view ansi);
