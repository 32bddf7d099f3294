// The page control on Win32: a tab control with its tabs along the bottom
// (TCS_BOTTOM); each page is a window of its own inside it, placed exactly
// (4 pixels in from the left, top and right), and only the chosen one shows.
#include "ContainerPeer.h"
#include "platform/gui/ComCtrls.h"

#include <commctrl.h>

namespace {

class PageControlPeer final : public TControlPeer {
public:
    PageControlPeer(TPageControl& pages, TWinControl* parent)
        : TControlPeer(pages), pages_(pages) {
        // The tab control belongs to a system class, so it is adopted once made, with its messages
        // led through the peer. It starts hidden; AttachTo shows it later.
        Adopt(MakeWindow(this, WS_EX_CONTROLPARENT, WC_TABCONTROLW,
                         WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_BOTTOM |
                             TCS_SINGLELINE,
                         ContainerOf(parent)),
              true);
    }

    int Active() const { return static_cast<int>(::SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

    // Brings the pages in line with the selected tab, matching page index to tab index. The flag
    // and the window change together, so IsVisible and later placing agree. With no tab selected
    // Active() is -1, no index matches and every page is hidden.
    void ShowActive() {
        const int active = Active();
        for (int i = 0; i < pages_.PageCount(); ++i) {
            TControlPeer& page = pages_.Pages(i)->Peer();
            page.visible = i == active;
            ::ShowWindow(page.Window(), i == active ? SW_SHOWNA : SW_HIDE);
        }
    }

    bool OnNotify(NMHDR& header, LRESULT& result) override {
        // The tab control sends this after its selection has moved, so Active() already names the
        // new page.
        if (header.code == TCN_SELCHANGE) {
            ShowActive();
            result = 0;
            return true;
        }
        return false;
    }

private:
    TPageControl& pages_;
};

class TabSheetPeer final : public ContainerPeer {
public:
    TabSheetPeer(TTabSheet& sheet, TPageControl* pages) : ContainerPeer(sheet) {
        // The container class binds this peer while the window is being made, so no Adopt follows.
        // The page control must already have its window, as it becomes the parent.
        MakeWindow(this, WS_EX_CONTROLPARENT, ContainerClass(),
                   WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, pages->Peer().Window());
        left = 4;
        top = 4;
        width = TPageControl::PageWidth;
        height = TPageControl::PageHeight;
        visible = false;
    }
    // The inherited version would also reparent and show the page; here showing is left to
    // ShowActive.
    void AttachTo(TWinControl*) override { Place(); }
};

PageControlPeer& PagesOf(const TPageControl& control) {
    return static_cast<PageControlPeer&>(control.Peer());
}

} // namespace

TTabSheet::TTabSheet(TPageControl* pageControl, const std::string& caption) {
    SetPeer(std::make_unique<TabSheetPeer>(*this, pageControl));
    // Kept in a local because the item needs a writable pointer that stays valid until the message
    // returns.
    std::wstring text = Wide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    ::SendMessageW(pageControl->Peer().Window(), TCM_INSERTITEMW,
                   static_cast<WPARAM>(pageControl->PageCount()), reinterpret_cast<LPARAM>(&item));
    // Joins after the tab is inserted, since the tab's index was taken from the page count before
    // this page joined.
    SetParent(pageControl);
    PagesOf(*pageControl).ShowActive();
}

TPageControl::TPageControl(TWinControl* parent) {
    SetPeer(std::make_unique<PageControlPeer>(*this, parent));
    SetParent(parent);
}

int TPageControl::ActivePageIndex() const {
    return PagesOf(*this).Active();
}

void TPageControl::SetActivePageIndex(int index) {
    ::SendMessageW(Peer().Window(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages must be switched here by hand.
    PagesOf(*this).ShowActive();
}
