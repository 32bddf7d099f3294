#pragma once
// Draws on two surfaces at once: every drawing lands on both, while reading
// pixels and measuring text ask the first alone. A control keeps its image in
// its own pixels and, beside it, one at the screen's resolution.
#include "DrawingSurface.h"

class MirroredSurface final : public IDrawingSurface {
public:
    MirroredSurface(IDrawingSurface& main, IDrawingSurface& mirror)
        : main_(main), mirror_(mirror) {}

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color) override;
    void TextOut(int x, int y, const std::string& text, const TFont& font,
                 TColor background) override;
    TSize TextExtent(const std::string& text, const TFont& font) override;
    void Polyline(const std::vector<TPoint>& points, TColor color) override;
    void BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                   TColor transparent, TColor brush) override;
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;

private:
    IDrawingSurface& main_;
    IDrawingSurface& mirror_;
};
