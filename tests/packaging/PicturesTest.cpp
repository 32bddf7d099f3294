// The compiled-in pictures: present, of the sizes and colours the windows
// rely on, and an animation that loops by itself.
#include "Pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QImage Load(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << path.toStdString() << ": "
                                 << reader.errorString().toStdString();
    return image;
}

bool HasTransparentAndOpaquePixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    bool transparent = false;
    bool opaque = false;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            transparent = transparent || alpha == 0;
            opaque = opaque || alpha == 255;
        }
    }
    return transparent && opaque;
}

TEST(Pictures, IconIs32By32InAPaletteOfAtMost256Colours) {
    const QImage icon = Load(Pictures::IconPath());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    ASSERT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 256);
    EXPECT_TRUE(HasTransparentAndOpaquePixels(icon)); // drawn on a see-through ground
}

TEST(Pictures, SixDistinctMenuPicturesOf16By16) {
    QSet<QByteArray> seen;
    for (int i = 0; i < Pictures::MenuPictureCount; ++i) {
        SCOPED_TRACE(i);
        const QImage picture = Load(Pictures::MenuPicturePath(i));
        EXPECT_EQ(picture.size(), QSize(16, 16));
        EXPECT_TRUE(HasTransparentAndOpaquePixels(picture));
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        seen.insert(QByteArray(reinterpret_cast<const char*>(argb.constBits()),
                               static_cast<qsizetype>(argb.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), Pictures::MenuPictureCount); // no picture listed twice
    EXPECT_TRUE(Pictures::MenuPicturePath(-1).isEmpty());
    EXPECT_TRUE(Pictures::MenuPicturePath(Pictures::MenuPictureCount).isEmpty());
}

TEST(Pictures, AnimationHasFourChangingFramesOf100MsAndLoopsForever) {
    // The reader gives each frame's delay as stored; a playing QMovie would
    // give what is left of it, which depends on the machine's load.
    QImageReader reader(Pictures::AnimationPath());
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 4);
    EXPECT_EQ(reader.loopCount(), -1); // -1 loops forever, 0 plays once

    QList<QImage> frames;
    for (int i = 0; i < 4; ++i) {
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << "frame " << i;
        EXPECT_EQ(frame.size(), QSize(106, 81));
        EXPECT_EQ(reader.nextImageDelay(), 100) << "frame " << i;
        frames.append(frame);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(frames[i], frames[(i + 1) % 4]) << "frame " << i << " repeats the next";
    }
}

// What Qt does not report: the size of the global palette, and the loop block.
TEST(Pictures, AnimationHas64ColourGlobalPaletteAndNetscapeLoop) {
    QFile file(Pictures::AnimationPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray gif = file.readAll();
    ASSERT_GT(gif.size(), 13 + 64 * 3);
    EXPECT_EQ(gif.left(6), QByteArray("GIF89a"));
    const auto packed = static_cast<unsigned char>(gif[10]);
    EXPECT_TRUE(packed & 0x80) << "no global colour table";
    EXPECT_EQ(2 << (packed & 0x07), 64);

    const qsizetype at = gif.indexOf("NETSCAPE2.0");
    ASSERT_EQ(at, 13 + 64 * 3 + 3) << "the loop block must come before the first frame";
    EXPECT_EQ(gif.mid(at + 11, 5), QByteArray("\x03\x01\x00\x00\x00", 5)); // 0: for ever
}

} // namespace
