/*
 * Keeps a bitmap's pixels in a QImage that the surface was given the address of at construction.
 * Resizing and assigning therefore replace the QImage's value in place, never the object itself,
 * so the surface and canvas stay attached.
 */
#include "QtImage.h"
#include "RasterSurface.h"

TBitmap::TBitmap()
    : image_(std::make_unique<Image>()), surface_(std::make_unique<RasterSurface>(&image_->image)),
      canvas_(surface_.get()) {
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return image_->image.width();
}

int TBitmap::Height() const {
    return image_->image.height();
}

bool TBitmap::Empty() const {
    return image_->image.isNull();
}

void TBitmap::SetSize(int width, int height) {
    QImage& image = image_->image;
    if (width <= 0 || height <= 0) {
        image = QImage();
        return;
    }
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
}

void TBitmap::Assign(const TBitmap* source) {
    if (source == this) {
        return;
    }
    // copy() detaches the pixels, so later drawing on either bitmap leaves the other alone; a null
    // source empties this one.
    image_->image = source ? source->image_->image.copy() : QImage();
}

void SetQImage(TBitmap& bitmap, const QImage& image) {
    bitmap.Pixels().image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}
