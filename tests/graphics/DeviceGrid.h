#pragma once
// The device pixels of a logical pixel, as the screen lays them out: the
// window's device pixels run from its own corner, and a logical edge e of a
// window falls at round(e * ratio). An image whose top-left corner lies at
// `origin` on the window counts from there.
#include <cmath>

inline int DeviceEdgeOf(int edge, int origin, double ratio) {
    return static_cast<int>(std::lround((origin + edge) * ratio) - std::lround(origin * ratio));
}

// The logical pixel that covers a device pixel of such an image.
inline int LogicalPixelOf(int device, int origin, double ratio) {
    int logical = 0;
    while (DeviceEdgeOf(logical + 1, origin, ratio) <= device) {
        ++logical;
    }
    return logical;
}
