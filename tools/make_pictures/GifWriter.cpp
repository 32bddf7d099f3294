/*
 * Encodes a list of indexed pictures as a looping GIF in memory. WriteGif checks the frames, opens
 * giflib on a byte array that Append fills, then writes screen, loop block and frames in that
 * order, as the format demands. Each giflib failure along the way becomes an exception through
 * Check, and a guard closes the encoder.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pictures {
namespace {

// giflib's write callback: UserData is the array handed to EGifOpen, and returning fewer bytes
// than asked would count as a write error.
int Append(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size);
    return size;
}

void Check(int status, GifFileType* gif, const char* what) {
    if (status != GIF_OK) {
        throw std::runtime_error(std::string("giflib: ") + what + ": " +
                                 GifErrorString(gif->Error));
    }
}

using ColourMap = std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)>;

// giflib wants a power of two entries: black fills up.
ColourMap GlobalPalette(const QList<QRgb>& colours) {
    // Five colours need 3 bits, so the table gets 8 entries; the last three keep their zero value,
    // black. Alpha is dropped.
    std::vector<GifColorType> entries(std::size_t{1} << GifBitSize(int(colours.size())));
    for (qsizetype i = 0; i < colours.size(); ++i) {
        entries[std::size_t(i)] = {GifByteType(qRed(colours[i])), GifByteType(qGreen(colours[i])),
                                   GifByteType(qBlue(colours[i]))};
    }
    return {GifMakeMapObject(int(entries.size()), entries.data()), GifFreeMapObject};
}

// The block that makes browsers and Qt play the frames for ever.
void PutLoopForever(GifFileType* gif) {
    const GifByteType loop[] = {1, 0, 0}; // sub-block 1, loop count 0: for ever
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop");
    Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), gif, "loop");
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif, "loop");
    Check(EGifPutExtensionTrailer(gif), gif, "loop");
}

// The frame comes by value because scanLine needs a mutable image: the first call detaches this
// copy and leaves the caller's pixels alone. Frames fill the whole screen and have no transparent
// colour, so the previous one can stay in place underneath.
void PutFrame(GifFileType* gif, QImage frame, int delay) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto size = int(EGifGCBToExtension(&control, extension));
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, size, extension), gif, "frame delay");
    Check(EGifPutImageDesc(gif, 0, 0, frame.width(), frame.height(), false, nullptr), gif, "frame");
    for (int y = 0; y < frame.height(); ++y) {
        Check(EGifPutLine(gif, frame.scanLine(y), frame.width()), gif, "frame pixels");
    }
}

} // namespace

QByteArray WriteGif(const QList<QImage>& frames, int delayMs) {
    if (frames.isEmpty()) {
        throw std::invalid_argument("WriteGif: no frames");
    }
    const QList<QRgb> colours = frames[0].colorTable();
    if (colours.size() < 2 || colours.size() > 256) {
        throw std::invalid_argument("WriteGif: a palette of 2 to 256 colours is needed");
    }
    for (const QImage& frame : frames) {
        // Tables must match entry by entry: the same colours in another order would give the pixel
        // indices a different meaning under the single global palette.
        if (frame.size() != frames[0].size() || frame.format() != QImage::Format_Indexed8 ||
            frame.colorTable() != colours) {
            throw std::invalid_argument("WriteGif: frames differ in size, format or palette");
        }
    }

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, Append, &error);
    if (!gif) {
        throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
    }
    // Closes the file on every way out; only a close at the end is checked.
    auto close = [](GifFileType* file) { EGifCloseFile(file, nullptr); };
    std::unique_ptr<GifFileType, decltype(close)> open(gif, close);

    // GIF89 has to be chosen before the screen descriptor, which writes the file header; the
    // extensions used below belong to that version.
    EGifSetGifVersion(gif, true);
    const ColourMap palette = GlobalPalette(colours);
    Check(EGifPutScreenDesc(gif, frames[0].width(), frames[0].height(), 8, 0, palette.get()), gif,
          "screen");
    PutLoopForever(gif);
    for (const QImage& frame : frames) {
        // Rounds to the nearest hundredth: 125 ms gives 13, 124 ms gives 12.
        PutFrame(gif, frame, (delayMs + 5) / 10);
    }
    // Closing writes the final trailer, so it must come before out is returned. release() takes
    // the file from the guard first, or it would be closed twice.
    if (EGifCloseFile(open.release(), &error) != GIF_OK) {
        throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
    }
    return out;
}

} // namespace Pictures
