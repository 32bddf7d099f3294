/*
 * Classifies an address by its first characters alone and turns it into one a browser takes.
 * SchemeOf does the parsing, and the functions after it decide from its lower-case result, so
 * letter case never matters to them.
 */
#include "UrlScheme.h"

#include <algorithm>
#include <array>

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeChar(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The prefix must be given in lower case, since only the text's letters are lowered.
bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == LowerAscii(t); });
}

} // namespace

std::string SchemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    // A colon found past index 0 guarantees that address[0] exists.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(address[0]) ||
        !std::all_of(address.begin(), address.begin() + colon, IsSchemeChar)) {
        return {};
    }
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), LowerAscii);
    return scheme;
}

bool HasOwnScheme(std::string_view address) {
    const std::string scheme = SchemeOf(address);
    if (scheme.empty()) {
        return false;
    }
    // "host:8080/x" parses as scheme "host", but without "://" it doesn't count as one.
    return scheme == "mailto" || address.substr(scheme.size()).starts_with("://");
}

bool OpensWithoutAsking(std::string_view address) {
    if (BeginsWithNoCase(address, "www.")) {
        return true;
    }
    static constexpr std::array<std::string_view, 4> known = {"http", "https", "ftp", "mailto"};
    const std::string scheme = SchemeOf(address);
    return std::find(known.begin(), known.end(), scheme) != known.end();
}

std::string AdresseOuverte(std::string_view address) {
    if (BeginsWithNoCase(address, "www.")) {
        return "http://" + std::string(address);
    }
    const std::string scheme = SchemeOf(address);
    if (scheme.size() == 1) {
        // A drive letter: a Windows path.
        std::string path(address);
        std::replace(path.begin(), path.end(), '\\', '/');
        return "file:///" + path;
    }
    if (!scheme.empty()) {
        return std::string(address);
    }
    if (address.starts_with('/')) {
        return "file://" + std::string(address);
    }
    return "http://" + std::string(address);
}
