#pragma once
// The Qt side of the drawing layer: a bitmap's pixels are a QImage, colours
// and fonts become Qt's.
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QColor>
#include <QFont>
#include <QImage>

struct TBitmap::Image {
    QImage image;
};

inline const QImage& QImageOf(const TBitmap& bitmap) {
    return bitmap.Pixels().image;
}
// Takes a copy of `image` as the bitmap's picture (a null image empties it).
void SetQImage(TBitmap& bitmap, const QImage& image);

QColor ColorToQColor(TColor color);
TColor ColorFromQColor(const QColor& color);

// The Qt font a TFont stands for, as the drawing surfaces draw with it; its
// height is the pixel size.
QFont ToQFont(const TFont& font);
// The same for a control's text: a face a free system lacks falls back to one
// with close metrics.
QFont WidgetFont(const TFont& font);
