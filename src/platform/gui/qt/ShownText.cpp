#include "ShownText.h"

#include "AnsiQt.h"

namespace {

// The code point of the UTF-8 sequence at text[at] and its length, or a
// length of 0 when none begins there (a stray, cut or overlong sequence, a
// surrogate, a value past U+10FFFF).
struct Sequence {
    char32_t code = 0;
    std::size_t length = 0;
};

Sequence Utf8At(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code = code << 6 | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {};
    }
    return {code, length};
}

} // namespace

// A message mixes the program's Windows-1252 text with file names as the
// system spells them (UTF-8): each UTF-8 sequence reads as its character,
// every other byte as Windows-1252. The program's own French texts hold no
// UTF-8 sequence (an accented letter is one byte followed by a letter).
QString ShownText(std::string_view bytes) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t plain = 0; // bytes[plain, at) wait to be read as Windows-1252
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Sequence sequence = Utf8At(bytes, at);
        if (sequence.length == 0) {
            ++at;
            continue;
        }
        shown += ToQString(bytes.substr(plain, at - plain));
        const char32_t code = sequence.code;
        shown += QString::fromUcs4(&code, 1);
        at += sequence.length;
        plain = at;
    }
    shown += ToQString(bytes.substr(plain));
    return shown;
}
