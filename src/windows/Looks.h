#pragma once
// The fonts of the design in one write each: a face, a character height in
// pixels, a colour and, for some, bold.
#include "platform/gui/Controls.h"

inline void SetFont(TControl& control, const char* name, int height, TColor color,
                    bool bold = false) {
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetColor(color);
    font.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    control.Font().Assign(font);
}
