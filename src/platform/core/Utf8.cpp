#include "Utf8.h"

#include <cstdint>

namespace {

constexpr char16_t Replacement = u'\uFFFD';

struct Lead {
    int length = 0; // 0: cannot begin a character
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

// Well-formed sequences as Unicode lists them: the second byte's range rules
// out overlong forms, surrogates and values above U+10FFFF.
Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) {
        return {2};
    }
    if (b == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (b == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (b >= 0xE1 && b <= 0xEF) {
        return {3};
    }
    if (b == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (b == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {4};
    }
    return {};
}

void AppendCodePoint(std::u16string& out, std::uint32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i++]);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            continue;
        }
        const Lead lead = LeadOf(b);
        if (lead.length == 0) {
            out += Replacement;
            continue;
        }
        std::uint32_t c = b & (0xFF >> (lead.length + 1));
        bool complete = true;
        for (int k = 1; k < lead.length; ++k) {
            const unsigned char low = k == 1 ? lead.secondLow : 0x80;
            const unsigned char high = k == 1 ? lead.secondHigh : 0xBF;
            const auto next = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0;
            if (i == utf8.size() || next < low || next > high) {
                complete = false; // the byte that breaks it starts afresh
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++i;
        }
        if (complete) {
            AppendCodePoint(out, c);
        } else {
            out += Replacement;
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
