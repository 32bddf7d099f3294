#pragma once
// Labels, one-line edits, check boxes, push buttons and panels.
#include "Controls.h"

#include <functional>
#include <string>

// A label that sizes itself to its text and lets what lies under it show. A
// text wider than the room its parent leaves shows whole in a tooltip, and a
// text too long to lay out is drawn cut, its end elided.
class TLabel : public TControl {
public:
    TLabel(TWinControl* parent, const std::string& caption, int left, int top);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Fixed at its size instead of fitting its text.
    void SetAutoSize(bool autoSize);

    TNotifyEvent OnClick;

private:
    std::string caption_;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);

    // The text as Windows-1252 (Windows' best fit, '?' where there is none).
    std::string Text() const;
    // The text exactly as typed.
    std::string TextUtf8() const;
    void SetText(const std::string& text);
    void SetTextUtf8(const std::string& text);
    void Clear() { SetText({}); }
    // Selects the whole text.
    void SelectAll();

    void SetReadOnly(bool readOnly);
    void SetBorderStyle(TBorderStyle style);

    // The text changed, by the user or by code.
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
};

class TCheckBox : public TWinControl {
public:
    TCheckBox(TWinControl* parent, const std::string& caption);

    bool Checked() const;
    // A change of state raises OnClick, here unguarded; the same state
    // raises nothing.
    void SetChecked(bool checked);

    // Every change of state: the user's (a click, the space bar) or code's.
    TNotifyEvent OnClick;
};

class TButton : public TWinControl {
public:
    TButton(TWinControl* parent, const std::string& caption);

    // Enter presses the window's default button while it shows, unless the
    // focus is on another push button.
    void SetDefault(bool isDefault);
    // As a click of the user's.
    void Click();

    TNotifyEvent OnClick;
};

// A panel: an optional single border (a sunken edge) around a raised bevel.
// The controls it holds lie inside the border.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

    void SetBorderStyle(TBorderStyle style);
};
