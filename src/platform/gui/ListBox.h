#pragma once
// A list box whose items are ANSI texts, as Windows draws one: every row
// ItemHeight pixels high, scrolled a whole row at a time. Its items are a
// plain string list that announces its changes: nothing is laid out per row,
// only the rows in view are painted, and a million names cost nothing until
// shown. A text too long to lay out is drawn cut, its end elided.
#include "Controls.h"
#include "platform/core/TStringList.h"

#include <functional>
#include <string>
#include <vector>

class TListBox : public TWinControl {
public:
    explicit TListBox(TWinControl* parent);
    ~TListBox() override;

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }

    // The selected index, or -1. Setting it from code raises no event and
    // scrolls the item into view; -1 removes the selection.
    int ItemIndex() const;
    void SetItemIndex(int index);

    int ItemHeight() const;
    void SetItemHeight(int height);
    // The first row in view.
    int TopIndex() const;
    // The item at a point of the list (its own coordinates), or -1 below
    // the last one.
    int ItemAtPos(TPoint point) const;

    // A mouse click on an item (also the selected one) or any change of the
    // selection the user makes: a press dragged over other items, the keys.
    // Never for a change made by code.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // A right click, the Menu key or Shift+F10: `at` is where in the list
    // (its own coordinates) the pointer was, or (-1, -1) from the keyboard.
    // The handler opens the menu itself; the selection is left as it was.
    std::function<void(TComponent* Sender, TPoint at)> OnContextPopup;
    TKeyEvent OnKeyDown;

    // Until the items next change, or EndPreview: the list shows `rows` in
    // place of its items, as if it had `count` rows (those past `rows`
    // blank): the first names of a book still being read, shown before the
    // book is. Nothing is selected meanwhile; Items() is left as it is.
    void ShowPreview(std::vector<std::string> rows, int count);
    void EndPreview();
    bool ShowingPreview() const;

    // Where on the screen a menu opened for `at` goes (below the selected
    // item when `at` came from the keyboard).
    TPoint PopupPosition(TPoint at) const;

private:
    TStringList items_;
};
