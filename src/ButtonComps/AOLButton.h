#pragma once
// A raised push button: a face with a light edge along its top and left, a
// dark one along its right and bottom, a black frame and a centred caption.
// A left press draws it sunken; it has no hover look.
//
// Created in code, it follows the form loader's order: create, attach to the
// parent (the caption becomes "AoL"), then write the properties. The writes
// that draw need the parent.
#include "platform/gui/TGraphicControl.h"

#include <string>

class TAOLButton : public TGraphicControl {
public:
    explicit TAOLButton(TWinControl* parent = nullptr);
    ~TAOLButton() override;

    void SetParent(TWinControl* parent) override;

    // These writes draw the resting look at once.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor RaiseColor() const { return raiseColor_; }
    void SetRaiseColor(TColor color);

    // Stores only.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnClick;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave() override;
    void Click() override;

private:
    void DrawFrame();

    std::string caption_;
    TColor color_;
    TColor raiseColor_;
    bool enabled_ = true;
};
