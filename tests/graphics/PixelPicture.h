#pragma once
// An image as rows of characters, one per pixel, for comparing small
// pictures in tests: each listed colour has its letter, never-drawn
// (transparent) pixels show ' ', others '?'.
#include "platform/graphics/qt/QtImage.h"

#include <QColor>
#include <QImage>
#include <map>
#include <string>
#include <vector>

inline std::vector<std::string> PixelPicture(const QImage& image,
                                             const std::map<TColor, char>& letters) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const auto letter = letters.find(ColorFromQColor(QColor(pixel)));
            if (qAlpha(pixel) == 0) {
                row += ' ';
            } else {
                row += letter == letters.end() ? '?' : letter->second;
            }
        }
        rows.push_back(row);
    }
    return rows;
}
