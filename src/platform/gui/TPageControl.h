#pragma once
// Pages chosen by tabs along the bottom edge. Each page's area is placed
// exactly (4 pixels in from the left, top and right), the tabs fill the rest.
#include <QWidget>

class QStackedWidget;
class QTabBar;

class TPageControl : public QWidget {
public:
    explicit TPageControl(QWidget* parent);

    // Adds a page with its tab caption; returns the page's area.
    QWidget* AddPage(const QString& caption, const QString& objectName);
    QWidget* Page(int index) const;
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    QTabBar* Tabs() const { return tabs_; }

    static constexpr int PageWidth = 407;
    static constexpr int PageHeight = 314;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedWidget* pages_;
    QTabBar* tabs_;
};
