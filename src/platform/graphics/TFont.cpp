/*
 * Stores the font's values and calls OnChange after each setter, even when the value is the same.
 * Copying leaves the target's own OnChange in place.
 */
#include "TFont.h"

TFont::TFont(const TFont& other)
    : name_(other.name_), height_(other.height_), color_(other.color_), style_(other.style_) {
}

TFont& TFont::operator=(const TFont& other) {
    if (this != &other) {
        name_ = other.name_;
        height_ = other.height_;
        color_ = other.color_;
        style_ = other.style_;
    }
    return *this;
}

void TFont::SetName(const std::string& name) {
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height) {
    height_ = height;
    Changed();
}

int TFont::Size() const {
    // Adding half the divisor rounds to the nearest: 11 pixels give 840 / 96 = 8 points, and
    // SetSize(8) gives 804 / 72 = 11 pixels.
    return (height_ * 72 + 48) / 96;
}

void TFont::SetSize(int points) {
    SetHeight((points * 96 + 36) / 72);
}

void TFont::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TFont::SetStyle(const TFontStyles& style) {
    style_ = style;
    Changed();
}

void TFont::Assign(const TFont& source) {
    *this = source;
    Changed();
}

void TFont::Changed() {
    if (OnChange) {
        OnChange();
    }
}
