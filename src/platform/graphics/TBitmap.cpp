/*
 * Holds the picture in one member that the surface, and through it the canvas, points at; each
 * method replaces that picture in place, so the canvas stays usable.
 */
#include "TBitmap.h"

TBitmap::TBitmap() : surface_(&image_), canvas_(&surface_) {
}

void TBitmap::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void TBitmap::Assign(const TBitmap* source) {
    if (source == this) {
        return;
    }
    image_ = source ? source->image_.copy() : QImage();
}

void TBitmap::SetImage(const QImage& image) {
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}
