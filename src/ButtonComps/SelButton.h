#pragma once
// A flat push button with one line of caption placed left, right or centred,
// inside nested outline frames; hover and pressed looks change the face
// colour, and pressing moves the caption one pixel down and sideways.
//
// Created in code, it follows the form loader's order: create, name, attach
// to the parent (the caption becomes the name), then write the properties.
// The writes that draw need the parent.
#include "platform/graphics/TGraphicControl.h"

#include <cstdint>
#include <string>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TSelButton : public TGraphicControl {
public:
    explicit TSelButton(QWidget* parent = nullptr);
    ~TSelButton() override;

    void SetParent(QWidget* parent) override;

    // These writes draw the resting look at once.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor ColorBorder() const { return colorBorder_; }
    void SetColorBorder(TColor color);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    std::int32_t BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(std::int32_t borderWidth);

    // These only store.
    TColor ColorOverCaption() const { return colorOverCaption_; }
    void SetColorOverCaption(TColor color) { colorOverCaption_ = color; }
    TColor ColorOver() const { return colorOver_; }
    void SetColorOver(TColor color) { colorOver_ = color; }
    TColor ColorDown() const { return colorDown_; }
    void SetColorDown(TColor color) { colorDown_ = color; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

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
    TSize MeasureCaption();
    void DrawFace(TColor face);
    void DrawCaption(TSize caption, bool pressed);
    void DrawOutline();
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
    TAlignment alignment_ = taLeftJustify;
    std::int32_t borderWidth_ = 1;
};
