#pragma once
// A flat push button with one line of caption placed left, right or centred,
// inside nested outline frames; hover and pressed looks change the face
// colour, and pressing moves the caption one pixel down and sideways.
//
// Created in code, it follows the form loader's order: create, name, attach
// to the parent (the caption becomes the name), then write the properties.
// The writes that draw need the parent.
#include "HoverButton.h"

#include <cstdint>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TSelButton : public THoverButton {
public:
    explicit TSelButton(TWinControl* parent = nullptr);
    ~TSelButton() override;

    void SetParent(TWinControl* parent) override;

    // These draw the resting look at once, like Caption, Color and ColorBorder.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    std::int32_t BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(std::int32_t borderWidth);

protected:
    void Paint() override;
    void DrawLeaveLook(TSize caption) override;
    void DrawHoverLook(TSize caption) override;
    void DrawPressedLook(TSize caption) override;

private:
    void DrawCaption(TSize caption, bool pressed);
    void DrawOutline();

    TAlignment alignment_ = taLeftJustify;
    std::int32_t borderWidth_ = 1;
};
