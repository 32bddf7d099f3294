/*
 * Quantizes a set of pictures together: each is converted to RGBA and its colours go into one
 * histogram, from which a single palette is computed. A second pass maps the pictures onto that
 * palette as 8-bit indices, and the colour table is attached at the end. The library's objects are
 * held by unique_ptr, so an exception thrown by a failed step still releases them.
 */
#include "Palette.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pictures {
namespace {

template <class T, void (*Destroy)(T*)> struct Deleter {
    void operator()(T* object) const { Destroy(object); }
};
using Attr = std::unique_ptr<liq_attr, Deleter<liq_attr, liq_attr_destroy>>;
using Histogram = std::unique_ptr<liq_histogram, Deleter<liq_histogram, liq_histogram_destroy>>;
using Image = std::unique_ptr<liq_image, Deleter<liq_image, liq_image_destroy>>;
using Result = std::unique_ptr<liq_result, Deleter<liq_result, liq_result_destroy>>;

void Check(liq_error error, const char* what) {
    if (error != LIQ_OK) {
        throw std::runtime_error(std::string("libimagequant: ") + what + " failed (" +
                                 std::to_string(error) + ")");
    }
}

} // namespace

QList<QImage> ToSharedPalette(const QList<QImage>& pictures, int maxColours) {
    const Attr attr(liq_attr_create());
    Check(liq_set_max_colors(attr.get(), maxColours), "max colours");
    const Histogram histogram(liq_histogram_create(attr.get()));

    // The library reads the pixels where they are: keep them alive.
    std::vector<QImage> rgba;
    // Declared after rgba and so destroyed before it: the library's images never outlive the
    // pixels they point to. When rgba grows, the QImage objects move but their pixel buffers stay,
    // so earlier pointers remain good.
    std::vector<Image> images;
    for (const QImage& picture : pictures) {
        rgba.push_back(picture.convertToFormat(QImage::Format_RGBA8888));
        const QImage& pixels = rgba.back();
        images.emplace_back(liq_image_create_rgba(attr.get(), pixels.constBits(), pixels.width(),
                                                  pixels.height(), 0.0));
        if (!images.back()) {
            throw std::runtime_error("libimagequant: cannot take a picture");
        }
        Check(liq_histogram_add_image(histogram.get(), attr.get(), images.back().get()),
              "histogram");
    }

    liq_result* quantized = nullptr;
    Check(liq_histogram_quantize(histogram.get(), attr.get(), &quantized), "quantize");
    const Result result(quantized);
    Check(liq_set_dithering_level(result.get(), 0.0F), "dithering");

    QList<QImage> indexed;
    for (std::size_t i = 0; i < images.size(); ++i) {
        QImage out(rgba[i].size(), QImage::Format_Indexed8);
        std::vector<unsigned char*> rows;
        for (int y = 0; y < out.height(); ++y) {
            rows.push_back(out.scanLine(y));
        }
        Check(liq_write_remapped_image_rows(result.get(), images[i].get(), rows.data()), "remap");
        indexed.append(out);
    }
    // A palette made from a histogram is the same for every picture remapped.
    const liq_palette* palette = liq_get_palette(result.get());
    QList<QRgb> colours;
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        colours.append(qRgba(c.r, c.g, c.b, c.a));
    }
    for (QImage& picture : indexed) {
        picture.setColorTable(colours);
    }
    return indexed;
}

} // namespace Pictures
