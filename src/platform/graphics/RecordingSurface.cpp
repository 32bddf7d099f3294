/*
 * Turns each drawing call into a TDrawOp that holds copies of its arguments, and passes it to
 * Record, which appends it to Ops and notifies OnRecord. Nothing is painted, so Pixel answers a
 * preset value and TextExtent computes from fixed metrics. Describe renders the list as text, one
 * line for each operation, in drawing order.
 */
#include "RecordingSurface.h"

#include "TBitmap.h"
#include "TFont.h"

#include <cstdio>
#include <utility>

namespace {

std::string ColorText(TColor color) {
    char buffer[16];
    // The dollar sign, eight hexadecimal digits and the terminator take 10 of the 16 bytes. The
    // cast makes a negative colour such as -1 print as $FFFFFFFF.
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(color));
    return buffer;
}

std::string RectText(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom);
}

std::string PointText(const TPoint& p) {
    return std::to_string(p.X) + "," + std::to_string(p.Y);
}

} // namespace

// Prints only the fields its kind fills in. Font details and the bitmap's size are left out, so a
// check on those must read the operation itself.
std::string TDrawOp::Describe() const {
    switch (kind) {
    case Kind::FillRect:
        return "FillRect " + RectText(rect) + " " + ColorText(color);
    case Kind::FrameRect:
        return "FrameRect " + RectText(rect) + " " + ColorText(color);
    case Kind::TextOut:
        return "TextOut " + PointText(at) + " '" + text + "' " + ColorText(color) + " on " +
               ColorText(background);
    case Kind::Polyline: {
        std::string line = "Polyline";
        for (const TPoint& p : points) {
            line += ' ';
            line += PointText(p);
        }
        return line + " " + ColorText(color);
    }
    case Kind::BrushCopy:
        return "BrushCopy " + RectText(rect) + " from " + RectText(source) + " " +
               ColorText(color) + " as " + ColorText(background);
    case Kind::SetPixel:
        return "SetPixel " + PointText(at) + " " + ColorText(color);
    }
    // Reached only if kind holds a value outside the enumeration.
    return {};
}

std::vector<std::string> RecordingSurface::Describe() const {
    std::vector<std::string> lines;
    for (const TDrawOp& op : Ops) {
        lines.push_back(op.Describe());
    }
    return lines;
}

void RecordingSurface::Record(TDrawOp op) {
    Ops.push_back(std::move(op));
    // The operation is already in Ops when the callback runs. The reference it receives points
    // into the vector, so it must not be kept past the next change to Ops.
    if (OnRecord) {
        OnRecord(Ops.back());
    }
}

void RecordingSurface::FillRect(const TRect& rect, TColor color) {
    TDrawOp op;
    op.kind = TDrawOp::Kind::FillRect;
    op.rect = rect;
    op.color = color;
    Record(std::move(op));
}

void RecordingSurface::FrameRect(const TRect& rect, TColor color) {
    TDrawOp op;
    op.kind = TDrawOp::Kind::FrameRect;
    op.rect = rect;
    op.color = color;
    Record(std::move(op));
}

void RecordingSurface::TextOut(int x, int y, const std::string& text, const TFont& font,
                               TColor background) {
    TDrawOp op;
    op.kind = TDrawOp::Kind::TextOut;
    op.at = {x, y};
    op.text = text;
    // The font's values are copied, so later changes to the font do not alter the record.
    op.color = font.Color();
    op.background = background;
    op.fontName = font.Name();
    op.fontHeight = font.Height();
    op.fontBold = font.Style().contains(fsBold);
    Record(std::move(op));
}

TSize RecordingSurface::TextExtent(const std::string& text, const TFont&) {
    // An extent set for exactly this text wins. Otherwise "Ajouter", 7 bytes at the default
    // metrics, measures 42 by 13, whatever the font.
    const auto given = extents_.find(text);
    if (given != extents_.end()) {
        return given->second;
    }
    return TSize{CharWidth * static_cast<int>(text.size()), LineHeight};
}

void RecordingSurface::Polyline(const std::vector<TPoint>& points, TColor color) {
    TDrawOp op;
    op.kind = TDrawOp::Kind::Polyline;
    op.points = points;
    op.color = color;
    Record(std::move(op));
}

void RecordingSurface::BrushCopy(const TRect& dest, const TBitmap& bitmap, const TRect& source,
                                 TColor transparent, TColor brush) {
    TDrawOp op;
    op.kind = TDrawOp::Kind::BrushCopy;
    op.rect = dest;
    op.source = source;
    // The two colour fields are reused here: color holds the see-through colour and background the
    // brush that replaces it.
    op.color = transparent;
    op.background = brush;
    // Of the bitmap only the size is kept, neither its pixels nor a pointer to it.
    op.bitmapSize = {bitmap.Width(), bitmap.Height()};
    Record(std::move(op));
}

TColor RecordingSurface::Pixel(int, int) {
    return PixelValue;
}

void RecordingSurface::SetPixel(int x, int y, TColor color) {
    TDrawOp op;
    op.kind = TDrawOp::Kind::SetPixel;
    op.at = {x, y};
    op.color = color;
    Record(std::move(op));
}
