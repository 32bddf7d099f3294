#pragma once
// A flat push button: a face inside a thin outline, a raised bevel under the
// pointer, a sunken one while pressed. Its content is a caption, a glyph
// with a see-through colour, or both side by side.
//
// Created in code, it follows the form loader's order: create, name, attach
// to the parent (the caption becomes "Encarta"), then write the properties.
// The writes that draw need the parent.
#include "HoverButton.h"
#include "platform/graphics/TBitmap.h"

class TEncartaButton : public THoverButton {
public:
    explicit TEncartaButton(TWinControl* parent = nullptr);
    ~TEncartaButton() override;

    void SetParent(TWinControl* parent) override;

    // Draws the resting look at once, like Caption, Color and ColorBorder.
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool showCaption);

    // Changing the glyph in place does not repaint; SetGlyph copies a picture
    // in (nullptr empties it) and asks for a repaint.
    TBitmap& Glyph() { return glyph_; }
    void SetGlyph(const TBitmap* picture);

protected:
    void Paint() override;
    void DrawLeaveLook(TSize caption) override;
    void DrawHoverLook(TSize caption) override;
    void DrawPressedLook(TSize caption) override;

private:
    enum class Bevel { Raised, Sunken };

    void DrawContent(TSize caption, int offset);
    void DrawOutline();
    void DrawBevel(Bevel bevel);

    TBitmap glyph_;
    bool showCaption_ = true;
};
