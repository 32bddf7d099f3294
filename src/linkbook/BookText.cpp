/*
 * Converts between UTF-8 and book text, with special care for addresses. An address that does not
 * convert exactly is flattened to one line and cut around its host; the host goes through
 * HostToAscii, the rest is percent-encoded where a character would be lost. The pieces are then
 * joined and converted as ordinary text.
 */
#include "BookText.h"

#include "Idna.h"
#include "platform/core/Ansi.h"

#include "platform/core/Utf8.h"
#include <algorithm>

namespace {

// Tested by a round trip: a character that comes back as other bytes was replaced on the way.
bool ConvertsExactly(char32_t c) {
    std::string utf8;
    AppendUtf8(utf8, c);
    return AnsiToUtf8(Utf8ToBookText(utf8)) == utf8;
}

// Encodes the UTF-8 bytes, not the code point: U+4E2D is E4 B8 AD and gives %E4%B8%AD.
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

void BookTextFromUtf8(std::string_view utf8, std::string& out) {
    Utf8ToBookText(utf8, out);
}

namespace {

// The host of an address: after "scheme://" (or at the start of an address
// without a scheme), up to the path, the query or the fragment, without the
// user's part and the port.
struct HostPlace {
    // A half-open range; equal ends mean no host.
    std::size_t from = 0;
    std::size_t to = 0;
};

HostPlace HostOf(std::string_view address) {
    std::size_t from = 0;
    const std::size_t slashes = address.find("://");
    // A "://" after the first slash, query or fragment mark belongs to a nested address, not to
    // this one's scheme.
    if (slashes != std::string_view::npos && address.find_first_of("/?#") > slashes) {
        from = slashes + 3;
    } else if (address.find(':') < address.find_first_of("/?#.")) {
        // "example.org:80" does not end here, since its dot comes before its colon.
        return {}; // another kind of address (mailto:, a drive)
    }
    std::size_t to = std::min(address.find_first_of("/?#", from), address.size());
    const std::size_t at = address.rfind('@', to - (to > from ? 1 : 0));
    if (at != std::string_view::npos && at >= from && at < to) {
        from = at + 1;
    }
    const std::size_t colon = address.find(':', from);
    // A bracketed IPv6 host has colons of its own, so it is not cut at the first.
    if (colon < to && address[from] != '[') {
        to = colon;
    }
    return {from, to};
}

std::string PercentEncoded(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 16);
    ForEachCodePoint(utf8, [&](char32_t c) {
        // ASCII passes untouched, so separators and existing %XX sequences are not encoded a
        // second time.
        if (c < 0x80 || ConvertsExactly(c)) {
            AppendUtf8(out, c);
        } else {
            AppendPercentEncoded(out, c);
        }
    });
    return out;
}

std::string WithoutLineBreaks(std::string_view utf8) {
    std::string flat;
    flat.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' || c == '\n') {
            flat += ' ';
            // CR LF counts as one break and gives one space.
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i;
            }
        } else if (c != '\0') {
            flat += c;
        }
    }
    return flat;
}

} // namespace

std::string BookUrlFromUtf8(std::string_view utf8) {
    std::string out;
    BookUrlFromUtf8(utf8, out);
    return out;
}

void BookUrlFromUtf8(std::string_view utf8, std::string& out) {
    // The conversion must run first: an ASCII text returns with `out` as that call left it.
    if (Utf8ToBookTextExactly(utf8, out) || IsAscii(utf8)) {
        return; // ASCII, or every character had its own byte
    }
    const std::string flat = WithoutLineBreaks(utf8);
    // The offsets are those of `flat`, so the three pieces must be cut from it and not from
    // `utf8`.
    const HostPlace host = HostOf(flat);
    std::string address = PercentEncoded(std::string_view(flat).substr(0, host.from));
    address += HostToAscii(std::string_view(flat).substr(host.from, host.to - host.from));
    address += PercentEncoded(std::string_view(flat).substr(host.to));
    Utf8ToBookText(address, out);
}

std::string NameFromAddress(std::string_view url) {
    std::string name;
    bool blank = false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            // A blank is only remembered, then written before the next visible character. Runs
            // shrink to one space and both ends are trimmed: "  a \t b " gives "a b". Line breaks
            // and other control characters vanish without leaving a space.
            blank = !name.empty();
        } else if (byte >= 0x20 && byte != 0x7F) {
            if (blank) {
                name += ' ';
                blank = false;
            }
            name += c;
        }
    }
    return name;
}

bool KeptExactly(std::string_view utf8) {
    // Compared after flattening, so a line break turned into a space does not count as a loss.
    const std::string flat = WithoutLineBreaks(utf8);
    return IsAscii(flat) || AnsiToUtf8(Utf8ToBookText(flat)) == flat;
}

std::string Utf8FromBookText(std::string_view bookText) {
    return AnsiToUtf8(bookText);
}
