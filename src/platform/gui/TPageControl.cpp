/*
 * Pairs a tab bar with a stack of pages by index. The tab bar leads: its currentChanged signal
 * switches the stack, so code changes the page through the tabs and both stay in step.
 */
#include "TPageControl.h"

#include <QStackedWidget>
#include <QTabBar>

TPageControl::TPageControl(QWidget* parent)
    : QWidget(parent), pages_(new QStackedWidget(this)), tabs_(new QTabBar(this)) {
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TPageControl::AddPage(const QString& caption, const QString& objectName) {
    auto* page = new QWidget(pages_);
    page->setObjectName(objectName);
    page->resize(PageWidth, PageHeight);
    // The page goes in before its tab: the first tab makes the bar report index 0 at once.
    pages_->addWidget(page);
    tabs_->addTab(caption);
    return page;
}

QWidget* TPageControl::Page(int index) const {
    return pages_->widget(index);
}

int TPageControl::ActivePageIndex() const {
    return pages_->currentIndex();
}

void TPageControl::SetActivePageIndex(int index) {
    tabs_->setCurrentIndex(index);
}

void TPageControl::resizeEvent(QResizeEvent*) {
    pages_->setGeometry(4, 4, PageWidth, PageHeight);
    // 4 + 314 = 318, so a control 345 high leaves 27 pixels for the tabs.
    const int tabsTop = 4 + PageHeight;
    tabs_->setGeometry(2, tabsTop, width() - 4, height() - tabsTop);
}
