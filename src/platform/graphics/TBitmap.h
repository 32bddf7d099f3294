#pragma once
// A picture held in memory, with a canvas for drawing on it and reading its
// pixels.
#include "RasterSurface.h"
#include "TCanvas.h"

#include <QImage>

class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }

    // A new white picture of that size; 0 for either side empties it.
    void SetSize(int width, int height);
    // A copy of `source`'s picture; no source empties this one.
    void Assign(const TBitmap* source);

    TCanvas& Canvas() { return canvas_; }

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);

private:
    QImage image_;
    RasterSurface surface_;
    TCanvas canvas_;
};
