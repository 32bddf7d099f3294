#pragma once
// A panel with the look of the program's panels: an optional single border
// (a sunken two-pixel edge) and a raised one-pixel bevel. Children are placed
// in ClientArea(), whose (0, 0) lies inside the border.
#include <QColor>
#include <QWidget>

class PanelWidget : public QWidget {
public:
    PanelWidget();

    QWidget* ClientArea() const { return client_; }
    void SetColor(const QColor& color);
    void SetSingleBorder(bool singleBorder);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int BorderWidth() const { return singleBorder_ ? 2 : 0; }
    bool singleBorder_ = false;
    QColor color_;
    QWidget* client_;
};
