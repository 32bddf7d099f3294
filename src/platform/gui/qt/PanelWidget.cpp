/*
 * Draws a panel from two nested widgets: the outer one paints the optional sunken border, the
 * inner client area fills itself with the panel's colour and paints the raised bevel. BorderWidth
 * ties them together, as resizeEvent insets the client by it and so leaves the border visible.
 */
#include "PanelWidget.h"

#include <QPainter>

namespace {

// The client area paints the raised bevel over its own background.
class BevelledClient final : public QWidget {
public:
    using QWidget::QWidget;
    // A plain field: changing it repaints nothing, so SetColor calls update() on the client
    // itself.
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, color);
        painter.setPen(palette().color(QPalette::Light));
        // The light lines stop one pixel short, leaving the corners to the dark ones. In a client
        // 100 wide, right() is 99: the top line covers 0 to 98 and the dark edge stands at 99.
        painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
};

} // namespace

PanelWidget::PanelWidget() : client_(new BevelledClient(this)) {
    // Needs client_ to exist already, since SetColor writes the colour into it.
    SetColor(palette().color(QPalette::Button));
}

void PanelWidget::SetSingleBorder(bool singleBorder) {
    singleBorder_ = singleBorder;
    // The border changes the client's place without any change of size, so the layout is run by
    // hand; the handler ignores its event, so null will do.
    resizeEvent(nullptr);
    update();
}

void PanelWidget::SetColor(const QColor& color) {
    color_ = color;
    static_cast<BevelledClient*>(client_)->color = color;
    update();
    client_->update();
}

void PanelWidget::resizeEvent(QResizeEvent*) {
    const int b = BorderWidth();
    // With the border, a 100 x 50 panel gets a 96 x 46 client at (2, 2); without it the client
    // covers the whole panel.
    client_->setGeometry(b, b, width() - 2 * b, height() - 2 * b);
}

void PanelWidget::paintEvent(QPaintEvent*) {
    if (!singleBorder_) {
        return;
    }
    QPainter painter(this);
    const QRect r = rect();
    // Sunken edge: dark outside top-left, light outside bottom-right.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // The second ring lies one pixel further in, filling the rest of the two-pixel border.
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
    painter.setPen(palette().color(QPalette::Button));
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
}
