/*
 * Keeps a tab bar and a page stack in step. The tab bar leads: a click or SetActivePageIndex
 * changes the current tab, and its signal switches the stack. This relies on a page and its tab
 * having the same index.
 */
#include "PageWidget.h"

#include "platform/gui/ComCtrls.h"

#include <QStackedWidget>
#include <QTabBar>

PageWidget::PageWidget() : pages_(new QStackedWidget(this)), tabs_(new QTabBar(this)) {
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

void PageWidget::AddPage(QWidget* page, const QString& caption) {
    page->resize(TPageControl::PageWidth, TPageControl::PageHeight);
    // The page goes in before its tab: the first tab becomes current at once and signals index 0,
    // which must already have a page.
    pages_->addWidget(page);
    tabs_->addTab(caption);
}

QWidget* PageWidget::Page(int index) const {
    return pages_->widget(index);
}

int PageWidget::ActivePageIndex() const {
    return pages_->currentIndex();
}

void PageWidget::SetActivePageIndex(int index) {
    tabs_->setCurrentIndex(index);
}

void PageWidget::resizeEvent(QResizeEvent*) {
    pages_->setGeometry(4, 4, TPageControl::PageWidth, TPageControl::PageHeight);
    const int tabsTop = 4 + TPageControl::PageHeight;
    tabs_->setGeometry(2, tabsTop, width() - 4, height() - tabsTop);
}
