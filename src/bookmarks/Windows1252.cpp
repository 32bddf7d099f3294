#include "Windows1252.h"

#include "platform/core/Ansi.h"

#include <libxml/encoding.h>

#include <array>
#include <string>

namespace {

struct Utf8Byte {
    unsigned char bytes[3];
    int size;
};

const std::array<Utf8Byte, 256>& Table() {
    static const std::array<Utf8Byte, 256> table = [] {
        std::array<Utf8Byte, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 = AnsiToUtf8(std::string(1, static_cast<char>(b)));
            t[b].size = static_cast<int>(utf8.size());
            for (int i = 0; i < t[b].size && i < 3; ++i) {
                t[b].bytes[i] = static_cast<unsigned char>(utf8[i]);
            }
        }
        return t;
    }();
    return table;
}

// libxml2's contract: as many whole characters as `out` takes; `inlen`
// and `outlen` then tell what was read and written.
int Windows1252ToUtf8(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    if (!out || !outlen || !in || !inlen) {
        return -1;
    }
    const auto& table = Table();
    int read = 0;
    int written = 0;
    while (read < *inlen) {
        const Utf8Byte& c = table[in[read]];
        if (c.size > *outlen - written) {
            break;
        }
        for (int i = 0; i < c.size; ++i) {
            out[written++] = c.bytes[i];
        }
        ++read;
    }
    *inlen = read;
    *outlen = written;
    return written;
}

} // namespace

void RegisterWindows1252() {
    // Once: libxml2 keeps the handlers until its clean-up, which the program
    // never calls.
    static const bool registered = [] {
        xmlInitCharEncodingHandlers();
        for (const char* name : {"WINDOWS-1252", "CP1252"}) {
            xmlNewCharEncodingHandler(name, Windows1252ToUtf8, nullptr);
        }
        return true;
    }();
    (void)registered;
}
