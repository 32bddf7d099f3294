#pragma once
// A surface for tests: it records every drawing operation in order and
// measures text with fixed metrics, so positions do not depend on fonts.
#include "DrawingSurface.h"

#include <functional>
#include <map>

struct TDrawOp {
    enum class Kind { FillRect, FrameRect, TextOut, Polyline, BrushCopy, SetPixel };

    Kind kind = Kind::FillRect;
    TRect rect;                  // FillRect, FrameRect, BrushCopy destination
    TRect source;                // BrushCopy
    TPoint at;                   // TextOut, SetPixel
    std::vector<TPoint> points;  // Polyline
    std::string text;            // TextOut
    TColor color = clBlack;      // fill, frame, pen, text or pixel colour; BrushCopy see-through
    TColor background = clBlack; // TextOut cell, BrushCopy brush
    std::string fontName;        // TextOut
    int fontHeight = 0;          // TextOut
    bool fontBold = false;       // TextOut
    TSize bitmapSize;            // BrushCopy

    // One line, e.g. "FillRect 1,1,85,21 $00F0F0F0" or "TextOut 24,4 'Ajouter' $00000000 on ...".
    std::string Describe() const;
};

class RecordingSurface final : public IDrawingSurface {
public:
    // Text measures CharWidth per byte and LineHeight high, unless given below.
    int CharWidth = 6;
    int LineHeight = 13;
    void SetTextExtent(const std::string& text, TSize size) { extents_[text] = size; }

    // What Pixel answers.
    TColor PixelValue = clBlack;

    std::vector<TDrawOp> Ops;
    // Called for every operation as it is recorded.
    std::function<void(const TDrawOp&)> OnRecord;

    void Clear() { Ops.clear(); }
    std::vector<std::string> Describe() const;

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
    void Record(TDrawOp op);

    std::map<std::string, TSize> extents_;
};
