#include "VerifierUrl.h"

#include <algorithm>

namespace {

// Plain ASCII: the code page's accented letters are left alone.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string VerifierUrl(const std::string& url) {
    static constexpr std::string_view prefix = "HTTP://";
    const std::size_t length = std::min(url.size(), prefix.size());
    std::string head(url, 0, length);
    std::transform(head.begin(), head.end(), head.begin(), UpperAscii);
    if (head == prefix) {
        return url;
    }
    return "http://" + url;
}
