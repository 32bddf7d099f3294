#include "BookText.h"

#include "platform/core/Ansi.h"
#include "platform/core/Utf8.h"

namespace {

bool ConvertsExactly(char32_t c) {
    std::string utf8;
    AppendUtf8(utf8, c);
    return AnsiToUtf8(Utf8ToBookText(utf8)) == utf8;
}

void AppendPercentEncoded(std::string& out, char32_t c) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string utf8;
    AppendUtf8(utf8, c);
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        out += '%';
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
    }
}

} // namespace

std::string BookTextFromUtf8(std::string_view utf8) {
    return Utf8ToBookText(utf8);
}

std::string BookUrlFromUtf8(std::string_view utf8) {
    std::string book = Utf8ToBookText(utf8);
    if (IsAscii(utf8) || AnsiToUtf8(book) == utf8) {
        return book; // every character had its exact byte
    }
    std::string address;
    address.reserve(utf8.size() + 16);
    ForEachCodePoint(utf8, [&](char32_t c) {
        if (c < 0x80 || ConvertsExactly(c)) {
            AppendUtf8(address, c);
        } else {
            AppendPercentEncoded(address, c);
        }
    });
    return Utf8ToBookText(address);
}

std::string Utf8FromBookText(std::string_view bookText) {
    return AnsiToUtf8(bookText);
}
