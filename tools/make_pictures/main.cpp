// make_pictures: draws the program's pictures and writes them into the
// source tree. See README.md.
#include "Drawings.h"
#include "GifWriter.h"
#include "IcoWriter.h"
#include "Palette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

// One file to produce, held in memory until Run either writes it or compares it with the one on
// disk.
struct Output {
    QString path; // relative to the repository
    QByteArray bytes;
    bool comparePixels; // PNG: compare what it shows, not how zlib packed it
};

using Pictures::Png;

struct Drawn {
    QImage icon32; // 256 colours
    // Ascending by size, which other functions rely on: Outputs takes front() as 48 and back() as
    // 256, and Sheet picks entries 0, 1 and 3 for 48, 64 and 256.
    std::vector<std::pair<int, QImage>> bigIcons;
    QList<QImage> menus;
    QList<QImage> frames; // 64 colours, one palette
};

Drawn DrawAll() {
    Drawn d;
    d.icon32 = Pictures::ToSharedPalette({Pictures::DrawIcon(32)}, 256).front();
    for (int size : {48, 64, 128, 256}) {
        d.bigIcons.emplace_back(size, Pictures::DrawIcon(size));
    }
    d.menus = Pictures::DrawMenuPictures();
    d.frames = Pictures::ToSharedPalette(Pictures::DrawAnimationFrames(), 64);
    return d;
}

std::vector<Output> Outputs(const Drawn& d) {
    std::vector<Output> out;
    out.push_back({"assets/pictures/dodev.png", Png(d.icon32), true});
    for (int i = 0; i < d.menus.size(); ++i) {
        out.push_back({QString("assets/pictures/menu%1.png").arg(i), Png(d.menus[i]), true});
    }
    // Compared byte for byte under --check, as is the .ico below, so the same frames have to
    // encode to the same bytes each time or the check reports a difference.
    out.push_back({"assets/pictures/animation.gif", Pictures::WriteGif(d.frames, 100), false});
    for (const auto& [size, icon] : d.bigIcons) {
        out.push_back({QString("assets/icons/dodev-%1.png").arg(size), Png(icon), true});
    }
    // Windows picks the best fit: 32-bit pictures for today's desktops,
    // the 256-colour one for the rest.
    const QImage ico256 = d.bigIcons.back().second;
    out.push_back({"src/app/win32/Dodev_Kyo.ico",
                   Pictures::WriteIco({ico256, d.bigIcons.front().second, Pictures::DrawIcon(32),
                                       d.icon32, Pictures::DrawIcon(16)}),
                   false});
    return out;
}

// Decodes both and converts them to one format, so an indexed PNG and a 32-bit one showing the
// same colours match. Data that cannot be decoded, such as the empty bytes of a missing file,
// gives a null image; two null images would compare equal, hence the isNull test.
bool SamePixels(const QByteArray& a, const QByteArray& b) {
    const QImage x = QImage::fromData(a).convertToFormat(QImage::Format_ARGB32);
    const QImage y = QImage::fromData(b).convertToFormat(QImage::Format_ARGB32);
    return !x.isNull() && x == y;
}

// Everything on one sheet, small pictures enlarged, for looking them over.
QImage Sheet(const Drawn& d) {
    QImage sheet(900, 520, QImage::Format_ARGB32);
    sheet.fill(QColor(225, 225, 225));
    QPainter p(&sheet);
    // Squares behind a picture make its transparent parts visible. They start at the corner of r
    // and are clipped to it: in a rectangle 20 wide the columns are 8, 8 and 4 pixels.
    auto checker = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); y += 8) {
            for (int x = r.left(); x <= r.right(); x += 8) {
                const bool dark = ((x - r.left()) / 8 + (y - r.top()) / 8) % 2;
                p.fillRect(QRect(x, y, 8, 8).intersected(r),
                           dark ? QColor(200, 200, 200) : QColor(245, 245, 245));
            }
        }
    };
    // With no smooth transform set on the painter, enlarged pixels stay sharp squares.
    auto put = [&](const QImage& picture, QPoint at, int scale) {
        const QRect r(at, picture.size() * scale);
        checker(r);
        p.drawImage(r, picture);
    };
    for (int i = 0; i < d.menus.size(); ++i) {
        put(d.menus[i], QPoint(10 + i * 140, 10), 8);
        put(d.menus[i], QPoint(10 + i * 140, 145), 1);
        put(d.menus[i], QPoint(40 + i * 140, 145), 2);
    }
    // Positions leave room for the picture before: 32 pixels at scale 4 cover x 10 to 137, so the
    // next starts at 150.
    put(d.icon32, QPoint(10, 190), 4);
    put(d.icon32, QPoint(150, 190), 1);
    put(d.bigIcons[0].second, QPoint(190, 190), 1);
    put(d.bigIcons[1].second, QPoint(250, 190), 1);
    put(d.bigIcons[3].second, QPoint(320, 190), 1);
    // Two frames to a row: frame 3 lands at x 590 + 150 = 740 and y 190 + 110 = 300.
    for (int i = 0; i < d.frames.size(); ++i) {
        put(d.frames[i], QPoint(590 + (i % 2) * 150, 190 + (i / 2) * 110), 1);
    }
    put(d.frames[0], QPoint(590, 410), 1);
    return sheet;
}

int Usage() {
    std::fprintf(stderr, "usage: make_pictures REPOSITORY          write the pictures\n"
                         "       make_pictures --check REPOSITORY  fail if they are out of date\n"
                         "       make_pictures --sheet FILE.png    everything on one sheet\n");
    return 2;
}

int Run(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        return Usage();
    }
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    const bool sheet = argc == 3 && std::strcmp(argv[1], "--sheet") == 0;
    if (argc == 3 && !check && !sheet) {
        return Usage();
    }
    // The last argument is the repository when writing or checking, and the PNG file to create for
    // --sheet.
    const QString target = QString::fromLocal8Bit(argv[argc - 1]);
    const Drawn drawn = DrawAll();

    if (sheet) {
        return Sheet(drawn).save(target, "PNG") ? 0 : 1;
    }

    int stale = 0;
    for (const Output& output : Outputs(drawn)) {
        const QString path = QDir(target).filePath(output.path);
        QFile file(path);
        if (check) {
            const QByteArray committed = file.open(QIODevice::ReadOnly) ? file.readAll() : "";
            const bool same = output.comparePixels ? SamePixels(committed, output.bytes)
                                                   : committed == output.bytes;
            if (!same) {
                std::fprintf(stderr, "out of date: %s\n", qPrintable(output.path));
                ++stale;
            }
            // Checking goes on after a mismatch, so one run lists every stale file, and it never
            // reaches the writing below.
            continue;
        }
        // QFile does not create directories. A write that falls short ends the run at once,
        // leaving the files already written in place.
        QDir().mkpath(QFileInfo(path).path());
        if (!file.open(QIODevice::WriteOnly) || file.write(output.bytes) != output.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(output.path));
    }
    // Writing never raises stale, so only --check can end here.
    if (stale > 0) {
        std::fprintf(stderr, "run make_pictures on the repository and commit the result\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_pictures: %s\n", error.what());
        return 1;
    }
}
