#include "Terminal.h"

#include "linkbook/BookText.h"

std::string BookTextFromArgument(std::string_view utf8) {
    return BookTextFromUtf8(utf8);
}

std::string TerminalText(std::string_view bookText) {
    return Utf8FromBookText(bookText);
}

std::string TerminalMessage(std::string_view message, const std::vector<std::string>& rawPaths) {
    std::string out;
    std::size_t converted = 0; // message[converted, i) waits for conversion
    std::size_t i = 0;
    while (i < message.size()) {
        std::size_t kept = 0;
        for (const std::string& path : rawPaths) {
            if (path.size() > kept && message.substr(i).starts_with(path)) {
                kept = path.size();
            }
        }
        if (kept == 0) {
            ++i;
            continue;
        }
        out += TerminalText(message.substr(converted, i - converted));
        out += message.substr(i, kept);
        i += kept;
        converted = i;
    }
    out += TerminalText(message.substr(converted));
    return out;
}
