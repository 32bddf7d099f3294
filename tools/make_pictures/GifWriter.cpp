#include "GifWriter.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace Pictures {
namespace {

constexpr int MaxCodes = 4096;

void Put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

// Codes go out least significant bit first.
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}

    void Write(int code, int width) {
        buffer_ |= static_cast<unsigned long>(code) << used_;
        used_ += width;
        while (used_ >= 8) {
            out_.append(static_cast<char>(buffer_ & 0xff));
            buffer_ >>= 8;
            used_ -= 8;
        }
    }

    void Flush() {
        if (used_ > 0) {
            out_.append(static_cast<char>(buffer_ & 0xff));
        }
        buffer_ = 0;
        used_ = 0;
    }

private:
    QByteArray& out_;
    unsigned long buffer_ = 0;
    int used_ = 0;
};

int PaletteBits(qsizetype colours) {
    int bits = 1;
    while ((qsizetype{1} << bits) < colours) {
        ++bits;
    }
    return bits;
}

} // namespace

QByteArray LzwCompress(const QByteArray& indexes, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int firstFree = clearCode + 2;

    QByteArray out;
    BitWriter bits(out);
    std::unordered_map<int, int> table; // (prefix code << 8 | next index) -> code
    int width = minCodeSize + 1;
    int next = firstFree;

    // The reader widens its codes one code later than the table grows, so
    // the width is checked after each code is written, before the new entry.
    auto writeCode = [&](int code) {
        bits.Write(code, width);
        if (next >= (1 << width) && width < 12) {
            ++width;
        }
    };

    bits.Write(clearCode, width);
    if (indexes.isEmpty()) {
        bits.Write(endCode, width);
        bits.Flush();
        return out;
    }
    int prefix = static_cast<uchar>(indexes[0]);
    for (qsizetype i = 1; i < indexes.size(); ++i) {
        const int k = static_cast<uchar>(indexes[i]);
        const int key = (prefix << 8) | k;
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writeCode(prefix);
        if (next < MaxCodes - 1) {
            table.emplace(key, next++);
        } else {
            // Full table: start afresh rather than keep a stale dictionary.
            bits.Write(clearCode, width);
            table.clear();
            width = minCodeSize + 1;
            next = firstFree;
        }
        prefix = k;
    }
    writeCode(prefix);
    bits.Write(endCode, width);
    bits.Flush();
    return out;
}

QByteArray WriteGif(const QList<QImage>& frames, const QList<QRgb>& palette, int delayMs) {
    if (frames.isEmpty() || palette.size() < 2 || palette.size() > 256) {
        throw std::invalid_argument("WriteGif: no frames, or a palette of the wrong size");
    }
    const int width = frames[0].width();
    const int height = frames[0].height();
    const int paletteBits = PaletteBits(palette.size());
    const int minCodeSize = std::max(2, paletteBits);

    QByteArray out("GIF89a");
    Put16(out, width);
    Put16(out, height);
    // Global colour table present, 8 bits per primary, table size 2^(n+1).
    out.append(static_cast<char>(0x80 | 0x70 | (paletteBits - 1)));
    out.append('\0'); // background colour index
    out.append('\0'); // no aspect ratio
    for (int i = 0; i < (1 << paletteBits); ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }

    // Loop forever.
    out.append("\x21\xff\x0b"
               "NETSCAPE2.0"
               "\x03\x01",
               16);
    Put16(out, 0);
    out.append('\0');

    const int delay = (delayMs + 5) / 10;
    for (const QImage& frame : frames) {
        if (frame.size() != frames[0].size() || frame.format() != QImage::Format_Indexed8) {
            throw std::invalid_argument("WriteGif: frames differ in size or format");
        }
        // Graphic control: leave the frame in place, no transparency.
        out.append("\x21\xf9\x04\x04", 4);
        Put16(out, delay);
        out.append('\0');
        out.append('\0');

        out.append('\x2c');
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, width);
        Put16(out, height);
        out.append('\0'); // no local table, not interlaced

        QByteArray indexes;
        indexes.reserve(qsizetype{width} * height);
        for (int y = 0; y < height; ++y) {
            indexes.append(reinterpret_cast<const char*>(frame.constScanLine(y)), width);
        }
        const QByteArray data = LzwCompress(indexes, minCodeSize);
        out.append(static_cast<char>(minCodeSize));
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - at);
            out.append(static_cast<char>(n));
            out.append(data.constData() + at, n);
        }
        out.append('\0');
    }
    out.append('\x3b');
    return out;
}

} // namespace Pictures
