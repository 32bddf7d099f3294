/*
 * Maps a page control and its sheets onto one PageWidget, which holds the pages and switches them
 * by index. A sheet hands its widget to that PageWidget as it is built, so the page control must
 * have its peer by then.
 */
#include "AnsiQt.h"
#include "PageWidget.h"
#include "QtPeer.h"
#include "platform/gui/ComCtrls.h"

namespace {

class PageControlPeer final : public TControlPeer {
public:
    PageControlPeer() : TControlPeer(new PageWidget) {}
    PageWidget* Pages() const { return static_cast<PageWidget*>(Widget()); }
};

// A page lives in the page control's stack of pages, which shows it.
class TabSheetPeer final : public TControlPeer {
public:
    TabSheetPeer() : TControlPeer(new QWidget) {}
    // The inherited version would take the page out of the stack and show it directly in the
    // control's container.
    void AttachTo(TWinControl*) override {}
};

PageWidget* PagesOf(const TPageControl& control) {
    return static_cast<PageControlPeer&>(control.Peer()).Pages();
}

} // namespace

TTabSheet::TTabSheet(TPageControl* pageControl, const std::string& caption) {
    SetPeer(std::make_unique<TabSheetPeer>());
    PagesOf(*pageControl)->AddPage(WidgetOf(*this), ToQString(caption));
    SetParent(pageControl);
}

TPageControl::TPageControl(TWinControl* parent) {
    SetPeer(std::make_unique<PageControlPeer>());
    SetParent(parent);
}

int TPageControl::ActivePageIndex() const {
    return PagesOf(*this)->ActivePageIndex();
}

void TPageControl::SetActivePageIndex(int index) {
    PagesOf(*this)->SetActivePageIndex(index);
}
