// The drive box and the folder list on Win32: they show what the platform's
// classes hold and hand the user's choices back to them.
#include "ContainerPeer.h"
#include "platform/gui/FileCtrl.h"
#include "platform/gui/FolderTree.h"

#include <filesystem>

namespace {

constexpr int IndentPerLevel = 8;

class FolderListPeer final : public TControlPeer {
public:
    FolderListPeer(TDirectoryListBox& list, TWinControl* parent)
        : TControlPeer(list), list_(list) {
        Adopt(MakeWindow(this, WS_EX_CLIENTEDGE, L"LISTBOX",
                         WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS |
                             LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                             LBS_NOTIFY,
                         ContainerOf(parent)),
              true);
    }

    // Takes the height in unscaled pixels, so it must be sent again whenever the ratio changes, as
    // DpiChanged does.
    void SetItemHeight(int height) {
        ::SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, Scaled(height, Ratio()));
        ::InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void DpiChanged() override {
        TControlPeer::DpiChanged();
        SetItemHeight(list_.ItemHeight());
    }

    HBRUSH OnColor(HDC dc) override { return ListBackground(dc, list_.Color()); }

    // Draws one row from the list's entries, found by row number; the strings held by the window
    // are not used here. The window's rows must therefore stand in the order of Entries, as Show
    // adds them.
    bool OnDrawItem(DRAWITEMSTRUCT& item) override {
        const auto& entries = list_.Entries();
        // An empty list with the focus asks for item -1: the background and the focus rectangle
        // are still drawn, the entry is skipped.
        const int row = static_cast<int>(item.itemID);
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        const TColor background =
            list_.Color() == clDefault ? (clSystemColor | COLOR_WINDOW) : list_.Color();
        ::FillRect(item.hDC, &item.rcItem,
                   selected ? ::GetSysColorBrush(COLOR_HIGHLIGHT) : BrushFor(background));
        if (row >= 0 && row < static_cast<int>(entries.size())) {
            // Each level moves the row 8 pixels to the right: an entry at level 3 starts 2 + 3 * 8
            // = 26 pixels in, or 39 at ratio 1.5. The mark comes first, then a gap of 4 and the
            // text.
            const auto& entry = entries[static_cast<std::size_t>(row)];
            const double ratio = Ratio();
            RECT area = item.rcItem;
            area.left += Scaled(2 + entry.level * IndentPerLevel, ratio);
            // An opened folder's mark, a closed one's.
            const int box = Scaled(10, ratio);
            // The mark's bottom is counted from its top, not from the middle, so an odd size stays
            // square: a box of 15 reaches 7 above the middle and 8 below.
            const int middle = (area.top + area.bottom) / 2;
            RECT mark{area.left, middle - box / 2, area.left + box, middle - box / 2 + box};
            ::FillRect(item.hDC, &mark, ::GetSysColorBrush(entry.opened ? COLOR_3DSHADOW
                                                                         : COLOR_3DFACE));
            ::FrameRect(item.hDC, &mark, ::GetSysColorBrush(COLOR_WINDOWTEXT));
            area.left += box + Scaled(4, ratio);
            // The device context is the list's own, so its former font is put back once the text
            // is drawn.
            const HGDIOBJ old = ::SelectObject(item.hDC, FontHandle(list_.Font(), ratio));
            ::SetBkMode(item.hDC, TRANSPARENT);
            ::SetTextColor(item.hDC, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                              : static_cast<COLORREF>(
                                                    ColorToRGB(list_.Font().Color())));
            const std::wstring text = WideFromUtf8(entry.text);
            ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            ::SelectObject(item.hDC, old);
        }
        if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
            ::DrawFocusRect(item.hDC, &item.rcItem);
        }
        return true;
    }

    // A double click opens the selected folder. A mere change of selection is answered too, but
    // opens nothing, so the user can move through the rows without changing the directory.
    bool OnCommand(WORD code) override {
        if (code == LBN_DBLCLK) {
            Open(Current());
            return true;
        }
        return code == LBN_SELCHANGE;
    }

    // Enter opens the selected row like a double click. With no row selected the key is left to
    // whoever handles it next.
    bool PreTranslateKey(const MSG& message) override {
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && Current() >= 0) {
            Open(Current());
            return true;
        }
        return false;
    }

    // Read again each time its window shows: a folder made meanwhile is there.
    void WindowShowing() override { list_.Update(); }

    // The selected row, or -1 (LB_ERR) when there is none.
    int Current() const { return static_cast<int>(::SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

    // Fills the window again from Entries and selects a row; -1 selects none. Drawing is off
    // meanwhile so that the rows do not flicker one by one, which is why the whole window must be
    // invalidated at the end. LB_SETCURSEL sends no LBN_SELCHANGE, so this does not come back
    // through OnCommand.
    void Show(int current) {
        ::SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
        for (const auto& entry : list_.Entries()) {
            ::SendMessageW(hwnd_, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(WideFromUtf8(entry.text).c_str()));
        }
        ::SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
        ::SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hwnd_, nullptr, TRUE);
    }

private:
    // Ignores the -1 that Current gives for no selection.
    void Open(int row) {
        if (row >= 0) {
            list_.SetDirectory(list_.EntryPath(row));
        }
    }

    TDirectoryListBox& list_;
};

class DriveBoxPeer final : public TControlPeer {
public:
    DriveBoxPeer(TDriveComboBox& box, TWinControl* parent) : TControlPeer(box), box_(box) {
        Adopt(MakeWindow(this, 0, L"COMBOBOX",
                         WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | CBS_DROPDOWNLIST,
                         ContainerOf(parent)),
              true);
    }

    // The closed box is its given height; the list drops below it.
    void Place() override {
        // A combo box's window height includes its dropped list, so 200 pixels are added to the
        // area's own. The closed part is set by item -1, less 6 for its edges: an area 24 high at
        // ratio 1 gives a window of 224 and a field of 18. The field is at least 1, however small
        // the area.
        const RECT area = DeviceRect();
        const double ratio = Ratio();
        ::SetWindowPos(hwnd_, nullptr, area.left, area.top, area.right - area.left,
                       area.bottom - area.top + Scaled(200, ratio), SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                       std::max<long>(1, area.bottom - area.top - Scaled(6, ratio)));
    }

    // The combo box writes its text with the colors set here and fills with the returned brush, so
    // both use the same background; clDefault stands for the system's window color.
    HBRUSH OnColor(HDC dc) override {
        const TColor background =
            box_.Color() == clDefault ? (clSystemColor | COLOR_WINDOW) : box_.Color();
        ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(box_.Font().Color())));
        ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(background)));
        return BrushFor(background);
    }

    bool OnCommand(WORD code) override {
        if (code == CBN_DROPDOWN) {
            // Read again each time it opens: a disk plugged in meanwhile shows.
            box_.Update();
            return true;
        }
        // With the list dropped, only an accepted choice counts: moving through it with the arrow
        // keys sends CBN_SELCHANGE but must not change drives yet. With the list closed, the same
        // keys choose at once.
        if (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !Dropped())) {
            const auto index = static_cast<int>(::SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
            const auto& drives = box_.Drives();
            // No selection gives -1 and is ignored, and the drive already set is not set again.
            if (index >= 0 && static_cast<std::size_t>(index) < drives.size() &&
                drives[static_cast<std::size_t>(index)] != box_.Drive()) {
                box_.SetDrive(drives[static_cast<std::size_t>(index)]);
            }
            return true;
        }
        return false;
    }

    bool Dropped() const { return ::SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != 0; }

private:
    TDriveComboBox& box_;
};

// Holds because the constructor below gives the list this kind of peer.
FolderListPeer& ListOf(const TDirectoryListBox& list) {
    return static_cast<FolderListPeer&>(list.Peer());
}

} // namespace

TDirectoryListBox::TDirectoryListBox(TWinControl* parent) {
    SetPeer(std::make_unique<FolderListPeer>(*this, parent));
    SetParent(parent);
    // Only now, since the height goes to the peer's window.
    ListOf(*this).SetItemHeight(itemHeight_);
    // With an error code, current_path reports a failure there instead of throwing out of the
    // constructor.
    std::error_code error;
    SetDirectory(std::filesystem::current_path(error).string());
}

void TDirectoryListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    ListOf(*this).SetItemHeight(height);
}

int TDirectoryListBox::ItemIndex() const {
    return ListOf(*this).Current();
}

void TDirectoryListBox::ShowEntries(int current) {
    ListOf(*this).Show(current);
}

TDriveComboBox::TDriveComboBox(TWinControl* parent) {
    SetPeer(std::make_unique<DriveBoxPeer>(*this, parent));
    SetParent(parent);
    Update();
}

// One row for each drive in the order of drives_: OnCommand takes the row number as an index into
// Drives, because the text shown is a display name and not the drive itself.
void TDriveComboBox::ShowDrives() {
    const HWND box = Peer().Window();
    ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::string& drive : drives_) {
        ::SendMessageW(box, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(WideFromUtf8(FolderNameForDisplay(drive)).c_str()));
    }
}

// CB_SETCURSEL sends no notification, so a selection made by the program does not return as a
// user's choice. An index of -1 clears the box.
void TDriveComboBox::Select(int index) {
    selected_ = index;
    ::SendMessageW(Peer().Window(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
