/*
 * Gathers output in one buffer, translating book text byte by byte through a table. Text and Put
 * ask Room for space before they write, and Room flushes when there is too little. The caller must
 * end with Flush, or the last bytes are lost.
 */
#include "TerminalOutput.h"

#include "Terminal.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Every single byte of a book text as the terminal gets it: at most four
// bytes ("\x81", or the three of "€").
struct Piece {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
};

// Built at the first call. One entry per byte is enough because a book character is one byte: E9
// becomes C3 A9, size 2.
const std::array<Piece, 256>& Pieces() {
    static const std::array<Piece, 256> pieces = [] {
        std::array<Piece, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const std::string text = TerminalText(std::string_view(&byte, 1));
            table[b].size = text.size();
            std::memcpy(table[b].bytes.data(), text.data(), text.size());
        }
        return table;
    }();
    return pieces;
}

constexpr std::size_t BufferSize = std::size_t{1} << 20;

} // namespace

TerminalOutput::TerminalOutput(std::ostream& out) : out_(out), buffer_(BufferSize) {
}

void TerminalOutput::Room(std::size_t bytes) {
    if (used_ + bytes > buffer_.size()) {
        Flush();
        // Only a text whose worst case exceeds the whole buffer gets here: 300,000 bytes ask for
        // 1,200,000, over 1,048,576. The flush has emptied the buffer, so nothing waiting is
        // moved.
        if (bytes > buffer_.size()) {
            buffer_.resize(bytes);
        }
    }
}

void TerminalOutput::Text(std::string_view bookText) {
    const std::array<Piece, 256>& pieces = Pieces();
    Room(bookText.size() * 4);
    char* at = buffer_.data() + used_;
    for (const char c : bookText) {
        const Piece& piece = pieces[static_cast<unsigned char>(c)];
        std::memcpy(at, piece.bytes.data(), 4); // the room is there; only size bytes count
        // The next piece overwrites the unused tail of this one.
        at += piece.size;
    }
    used_ = static_cast<std::size_t>(at - buffer_.data());
}

void TerminalOutput::Put(char c) {
    Room(1);
    buffer_[used_++] = c;
}

void TerminalOutput::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
}
