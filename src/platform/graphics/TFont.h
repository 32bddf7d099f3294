#pragma once
// A font as the program describes it: a face name, a character height in
// pixels, a colour and a style. Every change is reported through OnChange.
#include "TColor.h"

#include <functional>
#include <set>
#include <string>

enum TFontStyle { fsBold };
using TFontStyles = std::set<TFontStyle>;

class TFont {
public:
    TFont() = default;
    // Copies the values, never the owner's OnChange.
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    // Character height in pixels.
    int Height() const { return height_; }
    void SetHeight(int height);

    // Size in points at 96 pixels per inch.
    int Size() const;
    void SetSize(int points);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    const TFontStyles& Style() const { return style_; }
    void SetStyle(const TFontStyles& style);

    // Takes every value of `source` at once, then reports one change.
    void Assign(const TFont& source);

    std::function<void()> OnChange;

private:
    void Changed();

    std::string name_ = "MS Sans Serif";
    int height_ = 11; // 8 points
    TColor color_ = clBlack;
    TFontStyles style_;
};
