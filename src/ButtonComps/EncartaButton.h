#pragma once
// A flat push button: a face inside a thin outline, a raised bevel under the
// pointer, a sunken one while pressed. Its content is a caption, a glyph
// with a see-through colour, or both side by side.
//
// Created in code, it follows the form loader's order: create, name, attach
// to the parent (the caption becomes "Encarta"), then write the properties.
// The writes that draw need the parent.
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TGraphicControl.h"

#include <string>

class TEncartaButton : public TGraphicControl {
public:
    explicit TEncartaButton(QWidget* parent = nullptr);
    ~TEncartaButton() override;

    void SetParent(QWidget* parent) override;

    // These writes draw the resting look at once.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor ColorBorder() const { return colorBorder_; }
    void SetColorBorder(TColor color);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool showCaption);

    // These only store.
    TColor ColorOverCaption() const { return colorOverCaption_; }
    void SetColorOverCaption(TColor color) { colorOverCaption_ = color; }
    TColor ColorOver() const { return colorOver_; }
    void SetColorOver(TColor color) { colorOver_ = color; }
    TColor ColorDown() const { return colorDown_; }
    void SetColorDown(TColor color) { colorDown_ = color; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Changing the glyph in place does not repaint; SetGlyph copies a picture
    // in (nullptr empties it) and asks for a repaint.
    TBitmap& Glyph() { return glyph_; }
    void SetGlyph(const TBitmap* picture);

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnClick;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void Click() override;

private:
    enum class Bevel { Raised, Sunken };

    TSize MeasureCaption();
    void DrawFace(TColor face);
    void DrawContent(TSize caption, int offset);
    void DrawOutline();
    void DrawBevel(Bevel bevel);
    void DrawLeaveLook(TSize caption);
    void DrawHoverLook(TSize caption);
    void DrawPressedLook(TSize caption);

    std::string caption_;
    TColor color_;
    TColor colorBorder_;
    TColor colorOverCaption_;
    TColor colorOver_;
    TColor colorDown_;
    bool enabled_ = true;
    TBitmap glyph_;
    bool showCaption_ = true;
};
