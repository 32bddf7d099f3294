/*
 * Builds a Windows icon file in memory from square pictures. WriteIco first encodes each picture,
 * with Png at 256 pixels and Dib below that, because the directory at the front needs every length
 * and offset before the data follows. Put16 and Put32 write all header numbers low byte first,
 * whatever the machine's own byte order.
 */
#include "IcoWriter.h"

#include <QBuffer>

#include <stdexcept>

namespace Pictures {
namespace {

void Put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void Put32(QByteArray& out, qint64 value) {
    Put16(out, static_cast<int>(value & 0xffff));
    Put16(out, static_cast<int>((value >> 16) & 0xffff));
}

// Rows are stored bottom up, each padded to four bytes; the AND mask that
// follows marks the transparent pixels for programs that ignore alpha.
QByteArray Dib(const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    const int bitCount = indexed ? 8 : 32;
    // Rounds up to whole 32-bit words: 18 pixels at 8 bits are 144 bits, so 5 words or 20 bytes.
    // The mask has one bit a pixel, so the same width takes 4 bytes.
    const int rowBytes = ((w * bitCount + 31) / 32) * 4;
    const int maskRowBytes = ((w + 31) / 32) * 4;

    QByteArray out;
    Put32(out, 40);
    Put32(out, w);
    Put32(out, 2 * h); // colour rows and mask rows
    Put16(out, 1);
    Put16(out, bitCount);
    Put32(out, 0); // BI_RGB
    Put32(out, qint64{rowBytes + maskRowBytes} * h);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, indexed ? 256 : 0);
    Put32(out, 0);

    // For an indexed picture this copy serves the mask alone: it looks up each pixel's alpha in
    // the colour table.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    if (indexed) {
        const QList<QRgb> colours = picture.colorTable();
        for (int i = 0; i < 256; ++i) {
            // The table always has 256 entries, as the header says, with black filling up. Fully
            // transparent colours turn black too, since classic drawing XORs the colour onto the
            // background that the mask has kept, and any other value would show.
            const QRgb c = i < colours.size() && qAlpha(colours[i]) != 0 ? colours[i] : 0;
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append('\0');
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        if (indexed) {
            row.append(reinterpret_cast<const char*>(picture.constScanLine(y)), w);
        } else {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                row.append(static_cast<char>(qBlue(line[x])));
                row.append(static_cast<char>(qGreen(line[x])));
                row.append(static_cast<char>(qRed(line[x])));
                row.append(static_cast<char>(qAlpha(line[x])));
            }
        }
        row.resize(rowBytes, '\0');
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) < 128) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray Png(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray WriteIco(const QList<QImage>& pictures) {
    QList<QByteArray> images;
    for (const QImage& picture : pictures) {
        if (picture.width() != picture.height() || picture.width() > 256) {
            throw std::invalid_argument("WriteIco: pictures must be square, 256 pixels at most");
        }
        images.append(picture.width() == 256 ? Png(picture) : Dib(picture));
    }

    QByteArray out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, static_cast<int>(pictures.size()));
    // The data starts after a 6-byte header and 16 bytes per entry, so with two pictures the first
    // lies at 38. An empty list yields the header alone.
    qint64 offset = 6 + 16 * pictures.size();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        const bool indexed = pictures[i].format() == QImage::Format_Indexed8;
        // One byte cannot hold 256, so the format writes that size as 0.
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append('\0'); // 0: 256 colours or more
        out.append('\0');
        Put16(out, 1);
        // The depth must agree with what was encoded above: an indexed picture of 256 pixels went
        // out as PNG and is listed as 32 bits.
        Put16(out, indexed && size != 256 ? 8 : 32);
        Put32(out, images[i].size());
        Put32(out, offset);
        offset += images[i].size();
    }
    for (const QByteArray& image : images) {
        out.append(image);
    }
    return out;
}

} // namespace Pictures
