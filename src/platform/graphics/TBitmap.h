#pragma once
// A picture held in memory, with a canvas for drawing on it and reading its
// pixels. Its pixels are the back end's (graphics/qt/, graphics/win32/).
#include "TCanvas.h"

#include <memory>

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    bool Empty() const;

    // A new white picture of that size; 0 for either side empties it.
    void SetSize(int width, int height);
    // A copy of `source`'s picture; no source empties this one.
    void Assign(const TBitmap* source);

    TCanvas& Canvas() { return canvas_; }

    // The back end's picture.
    struct Image;
    Image& Pixels() const { return *image_; }

private:
    std::unique_ptr<Image> image_;
    std::unique_ptr<IDrawingSurface> surface_;
    TCanvas canvas_;
};
