#include "Palette.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <vector>

namespace Pictures {
namespace {

struct Weighted {
    std::array<int, 4> c; // r, g, b, a
    long long count;
};

std::array<int, 4> Components(QRgb rgba) {
    if (qAlpha(rgba) == 0) {
        return {0, 0, 0, 0}; // every transparent pixel is the same colour
    }
    return {qRed(rgba), qGreen(rgba), qBlue(rgba), qAlpha(rgba)};
}

QRgb FromComponents(const std::array<int, 4>& c) {
    return qRgba(c[0], c[1], c[2], c[3]);
}

struct Box {
    std::vector<Weighted> colours;

    int WidestComponent(int* range) const {
        int best = 0;
        *range = -1;
        for (int k = 0; k < 4; ++k) {
            auto [lo, hi] = std::minmax_element(
                colours.begin(), colours.end(),
                [k](const Weighted& a, const Weighted& b) { return a.c[k] < b.c[k]; });
            if (hi->c[k] - lo->c[k] > *range) {
                *range = hi->c[k] - lo->c[k];
                best = k;
            }
        }
        return best;
    }

    QRgb Average() const {
        std::array<long long, 4> sum{};
        long long n = 0;
        for (const Weighted& w : colours) {
            for (int k = 0; k < 4; ++k) {
                sum[k] += w.c[k] * w.count;
            }
            n += w.count;
        }
        std::array<int, 4> avg{};
        for (int k = 0; k < 4; ++k) {
            avg[k] = static_cast<int>((sum[k] + n / 2) / n);
        }
        return FromComponents(avg);
    }
};

} // namespace

QList<QRgb> MakePalette(const QList<QImage>& pictures, int maxColours) {
    std::map<std::array<int, 4>, long long> histogram;
    for (const QImage& picture : pictures) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                ++histogram[Components(line[x])];
            }
        }
    }

    QList<QRgb> palette;
    if (static_cast<int>(histogram.size()) <= maxColours) {
        for (const auto& [c, count] : histogram) {
            palette.append(FromComponents(c));
        }
        return palette;
    }

    std::vector<Box> boxes(1);
    for (const auto& [c, count] : histogram) {
        boxes[0].colours.push_back({c, count});
    }
    while (static_cast<int>(boxes.size()) < maxColours) {
        // Split the box with the widest spread of any one component.
        int bestBox = -1;
        int bestRange = 0;
        int bestComponent = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            int range = 0;
            const int component = boxes[i].WidestComponent(&range);
            if (boxes[i].colours.size() > 1 && range > bestRange) {
                bestBox = i;
                bestRange = range;
                bestComponent = component;
            }
        }
        if (bestBox < 0) {
            break;
        }
        std::vector<Weighted>& colours = boxes[bestBox].colours;
        std::sort(colours.begin(), colours.end(),
                  [k = bestComponent](const Weighted& a, const Weighted& b) {
                      return a.c[k] != b.c[k] ? a.c[k] < b.c[k] : a.c < b.c;
                  });
        long long total = 0;
        for (const Weighted& w : colours) {
            total += w.count;
        }
        // The weighted median, keeping at least one colour on each side.
        long long seen = 0;
        std::size_t cut = 1;
        for (; cut < colours.size(); ++cut) {
            seen += colours[cut - 1].count;
            if (seen * 2 >= total) {
                break;
            }
        }
        cut = std::min(cut, colours.size() - 1);
        Box upper;
        upper.colours.assign(colours.begin() + static_cast<std::ptrdiff_t>(cut), colours.end());
        colours.resize(cut);
        boxes.push_back(std::move(upper));
    }
    for (const Box& box : boxes) {
        palette.append(box.Average());
    }
    return palette;
}

QImage ToIndexed(const QImage& picture, const QList<QRgb>& palette) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    std::map<QRgb, int> nearest;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            const std::array<int, 4> c = Components(line[x]);
            const QRgb key = FromComponents(c);
            auto found = nearest.find(key);
            if (found == nearest.end()) {
                int best = 0;
                long long bestDistance = std::numeric_limits<long long>::max();
                for (int i = 0; i < palette.size(); ++i) {
                    const std::array<int, 4> p = Components(palette[i]);
                    long long d = 0;
                    for (int k = 0; k < 4; ++k) {
                        d += static_cast<long long>(c[k] - p[k]) * (c[k] - p[k]);
                    }
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                found = nearest.emplace(key, best).first;
            }
            out[x] = static_cast<uchar>(found->second);
        }
    }
    return indexed;
}

} // namespace Pictures
