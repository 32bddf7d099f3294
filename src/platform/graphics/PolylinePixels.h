#pragma once
// The pixels of a polyline as every surface draws it: Bresenham's lines
// from point to point, each stopping short of its second point, as the
// program's lines always do.
#include "Types.h"

#include <cstdlib>
#include <vector>

template <class Plot> void ForEachPolylinePixel(const std::vector<TPoint>& points, Plot plot) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPoint from = points[i - 1];
        const TPoint to = points[i];
        const int dx = std::abs(to.X - from.X);
        const int dy = -std::abs(to.Y - from.Y);
        const int stepX = from.X < to.X ? 1 : -1;
        const int stepY = from.Y < to.Y ? 1 : -1;
        int error = dx + dy;
        int x = from.X;
        int y = from.Y;
        while (x != to.X || y != to.Y) {
            plot(x, y);
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x += stepX;
            }
            if (doubled <= dx) {
                error += dx;
                y += stepY;
            }
        }
    }
}
