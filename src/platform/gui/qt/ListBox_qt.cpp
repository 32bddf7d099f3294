/*
 * Backs TListBox with a ListBoxView made over the control's own items_. Calls go down through
 * ViewOf to the view, which holds the selection, row height and scroll position. Clicks, popups
 * and keys come back through the view's callbacks and are raised as the control's events.
 */
#include "ListBoxView.h"
#include "QtKeys.h"
#include "QtPeer.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/ListBox.h"

#include <QScrollBar>

namespace {
// The unchecked cast holds because the constructor installs a ListBoxView as the peer.
ListBoxView* ViewOf(const TListBox& list) {
    return static_cast<ListBoxView*>(WidgetOf(list));
}
} // namespace

TListBox::TListBox(TWinControl* parent) {
    auto* view = new ListBoxView(items_);
    SetPeer(std::make_unique<TControlPeer>(view));
    view->OnClick = [this] { Raise(OnClick, this); };
    view->OnDblClick = [this] { Raise(OnDblClick, this); };
    view->OnContextPopup = [this](QPoint at, bool keyboard) {
        // (-1, -1) marks a popup asked for by keyboard; PopupPosition tests for it.
        Raise(OnContextPopup, this, keyboard ? TPoint{-1, -1} : TPoint{at.x(), at.y()});
    };
    view->OnKey = [this](const QKeyEvent& event) { return KeyDownTaken(this, OnKeyDown, event); };
    SetParent(parent);
}

TListBox::~TListBox() {
    // The view goes first: it listens to the items.
    ReleasePeer();
}

int TListBox::ItemIndex() const {
    return ViewOf(*this)->ItemIndex();
}

void TListBox::SetItemIndex(int index) {
    ViewOf(*this)->SetItemIndex(index);
}

int TListBox::ItemHeight() const {
    return ViewOf(*this)->ItemHeight();
}

void TListBox::SetItemHeight(int height) {
    ViewOf(*this)->SetItemHeight(height);
}

int TListBox::TopIndex() const {
    return ViewOf(*this)->TopIndex();
}

// X is not looked at. With 13-pixel rows and row 3 on top, Y = 30 gives 3 + 30 / 13 = 5, which is
// past the end of a five-item list, so -1.
int TListBox::ItemAtPos(TPoint point) const {
    const ListBoxView* view = ViewOf(*this);
    const int row = view->RowAt(point.Y);
    return row >= 0 && row < items_.Count() ? row : -1;
}

void TListBox::ShowPreview(std::vector<std::string> rows, int count) {
    ViewOf(*this)->Model().ShowPreview(std::move(rows), count);
}

void TListBox::EndPreview() {
    ViewOf(*this)->Model().EndPreview();
}

bool TListBox::ShowingPreview() const {
    return ViewOf(*this)->Model().ShowingPreview();
}

// A point with just one negative coordinate is still mapped as a viewport position.
TPoint TListBox::PopupPosition(TPoint at) const {
    const ListBoxView* view = ViewOf(*this);
    const QPoint screen = at.X < 0 && at.Y < 0 ? view->KeyboardPopupPosition()
                                               : view->viewport()->mapToGlobal(QPoint(at.X, at.Y));
    return {screen.x(), screen.y()};
}
