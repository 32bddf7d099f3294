#pragma once
// Pages chosen by tabs along the bottom edge. Each page's area is placed
// exactly (4 pixels in from the left, top and right), the tabs fill the rest.
#include <QWidget>

class QStackedWidget;
class QTabBar;

class PageWidget : public QWidget {
public:
    PageWidget();

    // Adds a page with its tab caption.
    void AddPage(QWidget* page, const QString& caption);
    QWidget* Page(int index) const;
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    QTabBar* Tabs() const { return tabs_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedWidget* pages_;
    QTabBar* tabs_;
};
