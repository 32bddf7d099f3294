/*
 * Keeps a bitmap's pixels in a DibImage whose address the surface holds. SetSize and Assign remake
 * the DIB inside that same object, so the surface stays valid, but pointers from Bits or Row do
 * not.
 */
#include "Gdi.h"
#include "GdiSurface.h"

TBitmap::TBitmap()
    : image_(std::make_unique<Image>()), surface_(std::make_unique<GdiSurface>(&image_->dib)),
      canvas_(surface_.get()) {
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return image_->dib.Width();
}

int TBitmap::Height() const {
    return image_->dib.Height();
}

bool TBitmap::Empty() const {
    return image_->dib.Empty();
}

void TBitmap::SetSize(int width, int height) {
    image_->dib.Create(width, height, 0xFFFFFF);
}

void TBitmap::Assign(const TBitmap* source) {
    if (source == this) {
        return;
    }
    if (source) {
        // Copies the pixels into a DIB of this bitmap's own, so the two share nothing afterwards.
        image_->dib.CopyFrom(source->image_->dib);
    } else {
        image_->dib.Clear();
    }
}
