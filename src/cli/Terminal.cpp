/*
 * Converts text between the terminal's UTF-8 and the book's encoding. All that is shown ends in
 * TerminalUtf8, which escapes control characters and undecodable bytes; TerminalMessage splits a
 * message so that system paths skip the conversion from book text.
 */
#include "Terminal.h"

#include "linkbook/BookText.h"
#include "platform/core/Utf8.h"

namespace {

void AppendEscaped(std::string& out, unsigned value) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += "\\x";
    out += Hex[(value >> 4) & 0xF];
    out += Hex[value & 0xF];
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string TerminalUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t c = NextCodePoint(utf8, pos);
        const std::string_view bytes = utf8.substr(start, pos - start);
        // A replacement character really present in the text (EF BF BD) is kept. One that stands
        // for undecodable bytes gives way to those bytes: a lone E9 shows as \xe9.
        if (c == ReplacementCharacter && bytes != "\xEF\xBF\xBD") {
            for (const char byte : bytes) {
                AppendEscaped(out, static_cast<unsigned char>(byte));
            }
        } else if (IsControl(c)) {
            // Two digits are enough, as control characters end at 0x9F.
            AppendEscaped(out, static_cast<unsigned>(c));
        } else {
            out += bytes;
        }
    }
    return out;
}

std::string BookTextFromArgument(std::string_view utf8) {
    return BookTextFromUtf8(utf8);
}

std::string TerminalText(std::string_view bookText) {
    return TerminalUtf8(Utf8FromBookText(bookText));
}

std::string TerminalMessage(std::string_view message, const std::vector<std::string>& rawPaths) {
    std::string out;
    std::size_t converted = 0; // message[converted, i) waits for conversion
    std::size_t i = 0;
    while (i < message.size()) {
        std::size_t kept = 0;
        for (const std::string& path : rawPaths) {
            // The longest path starting here wins: with "/a" and "/a/b" both known, "/a/b" is kept
            // whole. An empty path never matches.
            if (path.size() > kept && message.substr(i).starts_with(path)) {
                kept = path.size();
            }
        }
        if (kept == 0) {
            ++i;
            continue;
        }
        out += TerminalText(message.substr(converted, i - converted));
        out += TerminalUtf8(message.substr(i, kept));
        i += kept;
        converted = i;
    }
    out += TerminalText(message.substr(converted));
    return out;
}
