// The list box on Win32: an owner-data list box (LBS_NODATA) that draws its
// rows from the string list and hears its changes; it holds nothing per row,
// so a million names cost nothing until shown.
#include "ContainerPeer.h"
#include "platform/core/TStrings.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/ListBox.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>
#include <windowsx.h>

namespace {

// Past this many bytes a row shows the beginning of its text.
constexpr std::size_t LongestShown = 1024;

// The window keeps nothing but a row count, held equal to the items through IStringsObserver, or
// to previewCount_ while a preview shows. OnDrawItem asks RowText for each row as it is painted.
// Keys raise OnClick through OnCommand and the mouse through WindowProc; quiet_ and mouseDown_
// keep one action from being told by both.
class ListBoxPeer final : public TControlPeer, private IStringsObserver {
public:
    ListBoxPeer(TListBox& list, TWinControl* parent, TStrings& items)
        : TControlPeer(list), list_(list), items_(items) {
        // The window has to exist before Attach, Reset and SetItemHeight, which all lead to
        // messages sent to hwnd_.
        Adopt(MakeWindow(this, WS_EX_CLIENTEDGE, L"LISTBOX",
                         WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | LBS_NODATA |
                             LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                         ContainerOf(parent)),
              true);
        items_.Attach(*this);
        // Takes over the items that were in the list before the peer began to listen.
        Reset();
        SetItemHeight(itemHeight_);
    }
    ~ListBoxPeer() override { items_.Detach(*this); }

    int ItemHeight() const { return itemHeight_; }
    // The height is kept unscaled and at least 1; only the window gets device pixels. At a ratio
    // of 1.5, a height of 20 is sent as 30.
    void SetItemHeight(int height) {
        itemHeight_ = std::max(1, height);
        ::SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, Scaled(itemHeight_, Ratio()));
        ::InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void DpiChanged() override {
        TControlPeer::DpiChanged();
        // The window still has the row height of the old ratio, so the stored one is scaled and
        // sent again.
        SetItemHeight(itemHeight_);
    }

    int ItemIndex() const { return static_cast<int>(::SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }
    // An index outside the items clears the selection. OnClick stays silent; SelectByUser is the
    // way to select and tell.
    void SetItemIndex(int index) {
        // A counter and not a flag, so that one quiet section may run inside another.
        ++quiet_;
        ::SendMessageW(hwnd_, LB_SETCURSEL, index >= 0 && index < items_.Count() ? index : -1, 0);
        --quiet_;
    }
    void ShowPreview(std::vector<std::string> rows, int count) {
        preview_ = std::move(rows);
        // The count may be larger than the rows given: 100 rows with a count of 5000 scroll as
        // 5000, and those past the first 100 are drawn without text. A count below the number of
        // rows is raised to it, so the result is at least 0 and even an empty preview counts as
        // shown.
        previewCount_ = std::max(count, static_cast<int>(preview_.size()));
        ++quiet_;
        ::SendMessageW(hwnd_, LB_SETCOUNT, static_cast<WPARAM>(previewCount_), 0);
        ::InvalidateRect(hwnd_, nullptr, TRUE);
        --quiet_;
    }
    // True when a preview was shown; the items are shown again.
    bool EndPreview() {
        if (!ShowingPreview()) {
            return false;
        }
        // Reset both drops the preview and sets the row count back to that of the items.
        Reset();
        return true;
    }
    bool ShowingPreview() const { return previewCount_ >= 0; }

    int TopIndex() const { return static_cast<int>(::SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0)); }
    // The row under height y of the client area (device pixels), which may
    // lie past the last item. Worked out here: LB_ITEMFROMPOINT answers in 16
    // bits.
    int RowAt(int y) const {
        // At least 1, since it is divided by below.
        const int rowHeight = std::max(1, Scaled(itemHeight_, Ratio()));
        // With row 10 on top and rows of 20 pixels, y = 45 gives 12. Heights above the client area
        // are handled apart because division rounds toward zero: -5 / 20 would give the top row
        // instead of the one before it.
        return TopIndex() + (y < 0 ? -1 : y / rowHeight);
    }

    // Where a popup opened from the keyboard goes: under the selected item.
    POINT KeyboardPopupPosition() const {
        // The client area's top left corner serves when nothing is selected or the selected row is
        // scrolled out of view.
        POINT at{0, 0};
        const int selected = ItemIndex();
        RECT item;
        RECT client;
        ::GetClientRect(hwnd_, &client);
        // IntersectRect fails for a row wholly out of view and cuts a partly visible one, so the
        // popup never starts below the client area.
        if (selected != -1 &&
            ::SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(selected),
                           reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
            ::IntersectRect(&item, &item, &client)) {
            at = POINT{item.left, item.bottom};
        }
        ::ClientToScreen(hwnd_, &at);
        return at;
    }

    HBRUSH OnColor(HDC dc) override { return ListBackground(dc, list_.Color()); }

    bool OnDrawItem(DRAWITEMSTRUCT& item) override {
        HDC dc = item.hDC;
        const TColor listColor =
            list_.Color() == clDefault ? (clSystemColor | COLOR_WINDOW) : list_.Color();
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        // A list box without items still asks to have its focus drawn, with an itemID of -1. The
        // cast makes that a negative index, which takes the branch that only fills the background.
        const int index = static_cast<int>(item.itemID);
        if (index >= 0 && index < ShownCount()) {
            ::FillRect(dc, &item.rcItem,
                       selected ? ::GetSysColorBrush(COLOR_HIGHLIGHT) : BrushFor(listColor));
            // Fetched anew at each painting, from the preview or the items; nothing is kept
            // between two paintings.
            std::string_view text = RowText(index);
            std::wstring shown = Wide(text.substr(0, LongestShown));
            // A text of 3000 bytes is drawn as its first 1024 and an ellipsis, so a huge row costs
            // no more to convert than a long one.
            if (text.size() > LongestShown) {
                shown += L'\x2026';
            }
            const double ratio = Ratio();
            // The DC is lent by the system, so its former font is put back after the text is
            // drawn.
            const HGDIOBJ old = ::SelectObject(dc, FontHandle(list_.Font(), ratio));
            ::SetBkMode(dc, TRANSPARENT);
            COLORREF color = static_cast<COLORREF>(ColorToRGB(list_.Font().Color()));
            // Selection wins over the disabled state: a selected row in a disabled list keeps the
            // highlight's text colour, to match its background.
            if (selected) {
                color = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            } else if (!list_.Enabled()) {
                color = ::GetSysColor(COLOR_GRAYTEXT);
            }
            ::SetTextColor(dc, color);
            RECT area = item.rcItem;
            area.left += Scaled(2, ratio);
            ::DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &area,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            ::SelectObject(dc, old);
        } else {
            ::FillRect(dc, &item.rcItem, BrushFor(listColor));
        }
        // Drawn last, over the background, and outside the branches above so that an empty list
        // shows its focus too.
        if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
            ::DrawFocusRect(dc, &item.rcItem);
        }
        return true;
    }

    bool OnCommand(WORD code) override {
        // The keys' changes of the selection; the mouse's are told below.
        if (code == LBN_SELCHANGE && quiet_ == 0 && !mouseDown_ && ItemIndex() != -1) {
            Raise(list_.OnClick, &list_);
        }
        // Both codes count as handled even when no event was raised. OnDblClick is raised from
        // WM_LBUTTONDBLCLK, not from here.
        return code == LBN_SELCHANGE || code == LBN_DBLCLK;
    }

    // Returns true when the key has been dealt with here. The order matters: Shift+F10 comes
    // before OnKeyDown, and OnKeyDown before the arrows, so a handler can take an arrow away.
    bool PreTranslateKey(const MSG& message) override {
        if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
            return false;
        }
        const auto key = static_cast<WORD>(message.wParam);
        const TShiftState shift = KeyShiftState();
        if (key == VK_F10 && shift == TShiftState{ssShift}) {
            ContextPopup(TPoint{-1, -1});
            return true;
        }
        if (list_.OnKeyDown) {
            // The handler works on a copy and uses up the key by setting it to 0. Any other value
            // written there is ignored, and the message goes on unchanged.
            WORD taken = key;
            RunGuarded([&] { list_.OnKeyDown(&list_, taken, shift); });
            if (taken == 0) {
                return true;
            }
        }
        if ((key == VK_DOWN || key == VK_UP) && shift == TShiftState() && ItemIndex() == -1 &&
            items_.Count() > 0) {
            // Nothing selected yet: the first arrow selects the marked item,
            // it does not skip it.
            const auto caret = static_cast<int>(::SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0));
            // A caret that is -1, or past the items while a longer preview shows, falls back to
            // the first item.
            SelectByUser(caret >= 0 && caret < items_.Count() ? caret : 0);
            return true;
        }
        return false;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_LBUTTONDOWN: {
            const int row = RowAt(GET_Y_LPARAM(lParam));
            if (row >= items_.Count()) {
                // Below the last name: that name is chosen, as a list box does.
                ::SetFocus(hwnd_);
                if (items_.Count() > 0) {
                    SelectByUser(items_.Count() - 1);
                }
                // Default is passed over, so mouseDown_ stays false and moving the mouse
                // afterwards does not count as a drag.
                return 0;
            }
            // Set before Default, together with quiet_, so that a notification sent during the
            // press raises no OnClick of its own. The event is raised once below, when the new
            // selection can be read.
            mouseDown_ = true;
            ++quiet_;
            const LRESULT result = Default(message, wParam, lParam);
            --quiet_;
            // Every press on a name counts, also on the one already selected.
            lastTold_ = ItemIndex();
            if (lastTold_ != -1) {
                Raise(list_.OnClick, &list_);
            }
            return result;
        }
        case WM_MOUSEMOVE:
            if (mouseDown_) {
                ++quiet_;
                const LRESULT result = Default(message, wParam, lParam);
                --quiet_;
                // A press dragged over other names.
                const int selected = ItemIndex();
                // lastTold_ limits a drag to one OnClick per row entered: pressing on row 3 and
                // moving within it adds nothing, moving on to row 5 raises one more.
                if (selected != -1 && selected != lastTold_) {
                    lastTold_ = selected;
                    Raise(list_.OnClick, &list_);
                }
                return result;
            }
            break;
        case WM_LBUTTONUP: {
            // If Default gives up the mouse capture, WM_CAPTURECHANGED clears mouseDown_ at once.
            // quiet_ then still mutes the notification that comes with the release.
            ++quiet_;
            const LRESULT result = Default(message, wParam, lParam);
            --quiet_;
            mouseDown_ = false;
            return result;
        }
        case WM_CAPTURECHANGED:
            // The capture can be lost with no button release arriving, for example to a window
            // opened by a handler. Without this, later moves would still count as a drag.
            mouseDown_ = false;
            break;
        // Windows sends this in place of the second WM_LBUTTONDOWN, so a double click on a name
        // raises OnClick for its first press and then OnDblClick.
        case WM_LBUTTONDBLCLK: {
            ++quiet_;
            const LRESULT result = Default(message, wParam, lParam);
            --quiet_;
            mouseDown_ = false;
            Raise(list_.OnDblClick, &list_);
            return result;
        }
        case WM_CONTEXTMENU:
            // A menu asked for by the keyboard has no position. The (-1, -1) passed on is what
            // PopupPosition turns into a place under the selected row.
            if (lParam == -1) {
                ContextPopup(TPoint{-1, -1});
            } else {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ScreenToClient(hwnd_, &at);
                const double ratio = Ratio();
                // Handlers get unscaled client coordinates: 300 device pixels at a ratio of 1.5
                // become 200. PopupPosition scales them back.
                ContextPopup(TPoint{static_cast<int>(at.x / ratio), static_cast<int>(at.y / ratio)});
            }
            return 0;
        case WM_VSCROLL:
            // Row 70000 would arrive in the message as 4464. Both codes end here, so that Default
            // does not scroll to the shortened number; the other scroll codes go on to the base
            // class.
            if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION) {
                // The message carries 16 bits of the thumb's place; the
                // scroll bar keeps all 32.
                SCROLLINFO info{};
                info.cbSize = sizeof(info);
                info.fMask = SIF_TRACKPOS;
                if (::GetScrollInfo(hwnd_, SB_VERT, &info)) {
                    ::SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(info.nTrackPos), 0);
                }
                return 0;
            }
            break;
        default:
            break;
        }
        return TControlPeer::WindowProc(message, wParam, lParam);
    }

private:
    int ShownCount() const { return ShowingPreview() ? previewCount_ : items_.Count(); }
    std::string_view RowText(int index) const {
        if (!ShowingPreview()) {
            return items_.Get(index);
        }
        const auto row = static_cast<std::size_t>(index);
        // Rows the preview counts but has no text for are shown empty.
        return row < preview_.size() ? std::string_view(preview_[row]) : std::string_view();
    }

    void ContextPopup(TPoint at) { Raise(list_.OnContextPopup, &list_, at); }

    // Selects as the user does: OnClick follows.
    void SelectByUser(int index) {
        // SetItemIndex is quiet, so the event has to be raised here. lastTold_ is set before it,
        // as the handler may change the selection again.
        SetItemIndex(index);
        lastTold_ = index;
        Raise(list_.OnClick, &list_);
    }

    // ---- the items' changes ----
    void Added(int index) override {
        if (EndPreview()) {
            return; // the new count holds the new item
        }
        ::SendMessageW(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(index), 0);
    }
    // Must be called while the item is still in the list: a preview ended here counts it once
    // more, and Removed then takes that row away. The selection is read now because it cannot be
    // compared once the row is gone.
    void Removing(int index) override {
        EndPreview();
        removingSelected_ = ItemIndex() == index;
    }
    void Removed(int index) override {
        ++quiet_;
        ::SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        // Deleting the selected item leaves nothing selected.
        if (removingSelected_) {
            ::SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            removingSelected_ = false;
        }
        --quiet_;
    }
    // The number of rows stays the same, so repainting is enough. The background need not be
    // erased, as OnDrawItem fills the whole row.
    void Replaced(int index) override {
        if (EndPreview()) {
            return;
        }
        RECT item;
        if (::SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&item)) != LB_ERR) {
            ::InvalidateRect(hwnd_, &item, FALSE);
        }
    }
    void Reset() override {
        // The preview goes before the messages are sent, so that a row painted meanwhile already
        // reads the items.
        preview_ = {};
        previewCount_ = -1;
        ++quiet_;
        ::SendMessageW(hwnd_, LB_SETCOUNT, static_cast<WPARAM>(items_.Count()), 0);
        ::InvalidateRect(hwnd_, nullptr, TRUE);
        --quiet_;
    }

    TListBox& list_;
    TStrings& items_;
    // Unscaled; Ratio() is applied on each use.
    int itemHeight_ = 13;
    int quiet_ = 0; // > 0 while a change must not raise OnClick
    // True from a press on a row until the release or the loss of the capture.
    bool mouseDown_ = false;
    // The row last told by the mouse or by SelectByUser; OnCommand does not update it.
    int lastTold_ = -1;
    std::vector<std::string> preview_;
    int previewCount_ = -1; // no preview
    // Carries the answer from Removing to Removed.
    bool removingSelected_ = false;
};

ListBoxPeer& PeerOfList(const TListBox& list) {
    // The cast is unchecked and relies on the constructor having set a ListBoxPeer.
    return static_cast<ListBoxPeer&>(list.Peer());
}

} // namespace

TListBox::TListBox(TWinControl* parent) {
    SetPeer(std::make_unique<ListBoxPeer>(*this, parent, items_));
    SetParent(parent);
}

// The peer's destructor calls items_.Detach, so it has to run while items_ still exists.
TListBox::~TListBox() {
    // The window goes first: it listens to the items.
    ReleasePeer();
}

int TListBox::ItemIndex() const {
    return PeerOfList(*this).ItemIndex();
}

void TListBox::SetItemIndex(int index) {
    PeerOfList(*this).SetItemIndex(index);
}

int TListBox::ItemHeight() const {
    return PeerOfList(*this).ItemHeight();
}

void TListBox::SetItemHeight(int height) {
    PeerOfList(*this).SetItemHeight(height);
}

int TListBox::TopIndex() const {
    return PeerOfList(*this).TopIndex();
}

// Takes unscaled client coordinates and looks at the height only. RowAt may answer outside the
// list: with 5 items, row 7 gives -1.
int TListBox::ItemAtPos(TPoint point) const {
    const ListBoxPeer& peer = PeerOfList(*this);
    const int row = peer.RowAt(Scaled(point.Y, peer.Ratio()));
    return row >= 0 && row < items_.Count() ? row : -1;
}

void TListBox::ShowPreview(std::vector<std::string> rows, int count) {
    PeerOfList(*this).ShowPreview(std::move(rows), count);
}

void TListBox::EndPreview() {
    PeerOfList(*this).EndPreview();
}

bool TListBox::ShowingPreview() const {
    return PeerOfList(*this).ShowingPreview();
}

TPoint TListBox::PopupPosition(TPoint at) const {
    const ListBoxPeer& peer = PeerOfList(*this);
    POINT screen;
    // Both coordinates negative mean a popup from the keyboard, as ContextPopup passes it on;
    // other points are scaled and taken as client coordinates.
    if (at.X < 0 && at.Y < 0) {
        screen = peer.KeyboardPopupPosition();
    } else {
        const double ratio = peer.Ratio();
        screen = POINT{Scaled(at.X, ratio), Scaled(at.Y, ratio)};
        ::ClientToScreen(peer.Window(), &screen);
    }
    return {screen.x, screen.y};
}
