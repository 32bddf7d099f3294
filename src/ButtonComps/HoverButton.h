#pragma once
// What TEncartaButton and TSelButton share: their common properties and
// events, and how a press, a release, the pointer's coming and its going
// change the look and raise the events. Each button draws its own looks.
#include "platform/gui/TGraphicControl.h"

#include <string>

class THoverButton : public TGraphicControl {
public:
    ~THoverButton() override;

    // These writes draw the resting look at once.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor ColorBorder() const { return colorBorder_; }
    void SetColorBorder(TColor color);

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
    // The face is clBtnFace and the hover caption clBlack on every button.
    THoverButton(TColor colorBorder, TColor colorOver, TColor colorDown);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void Click() override;

    // Each button's looks, given the caption's size on the canvas.
    virtual void DrawLeaveLook(TSize caption) = 0;
    virtual void DrawHoverLook(TSize caption) = 0;
    virtual void DrawPressedLook(TSize caption) = 0;

    TSize MeasureCaption();
    // Inside a one-pixel outline, whatever the outline's width.
    void DrawFace(TColor face);
    // Parenting names the caption without drawing it.
    void StoreCaption(const std::string& caption) { caption_ = caption; }

private:
    std::string caption_;
    TColor color_ = clBtnFace;
    TColor colorBorder_;
    TColor colorOverCaption_ = clBlack;
    TColor colorOver_;
    TColor colorDown_;
    bool enabled_ = true;
};
