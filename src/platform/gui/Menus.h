#pragma once
// Main and context menus with pictures from an image list.
#include "Controls.h"

#include <memory>
#include <string>
#include <vector>

class TForm;

// Pictures of one size, by their names among the program's pictures.
class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}
    void Add(const std::string& picture) { pictures_.push_back(picture); }
    int Count() const { return static_cast<int>(pictures_.size()); }
    const std::string& Picture(int index) const { return pictures_.at(static_cast<size_t>(index)); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<std::string> pictures_;
};

// A key and the modifiers held with it: ShortCut('S', {ssCtrl}).
struct TShortCut {
    WORD Key = 0;
    TShiftState Shift;
};
inline TShortCut ShortCut(WORD key, TShiftState shift) {
    return {key, shift};
}

class TMenuItem : public TComponent {
public:
    // "-" makes a separator.
    explicit TMenuItem(const std::string& caption);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    int ImageIndex = -1;
    TShortCut ShortCut;
    TNotifyEvent OnClick;

    // Takes `item` as the last of its sub-items and returns it.
    TMenuItem* Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    bool IsLine() const { return caption_ == "-"; }

    // As the user's choice of the item.
    void Click();

private:
    std::string caption_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMenu : public TComponent {
public:
    // The top items are the sub-items of Items().
    TMenuItem& Items() { return items_; }
    const TMenuItem& Items() const { return items_; }
    const TImageList* Images = nullptr;

private:
    TMenuItem items_{""};
};

// A window's menu bar (TForm::SetMenu).
class TMainMenu : public TMenu {};

class TPopupMenu : public TMenu {
public:
    // The owner finds its items by name (TForm::FindComponent).
    explicit TPopupMenu(TForm* owner);
    // Opens at a point of the screen; returns at once, the choice comes
    // later as the item's OnClick.
    void Popup(int x, int y);

private:
    TForm* owner_;
};
