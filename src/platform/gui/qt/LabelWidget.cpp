#include "LabelWidget.h"

#include <QMouseEvent>

namespace {

// Past this many characters a label shows the beginning of its text: laying
// out megabytes would freeze every repaint.
constexpr int LongestShown = 4096;

} // namespace

LabelWidget::LabelWidget() {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LabelWidget::SetText(const QString& text) {
    setText(text.size() > LongestShown ? text.left(LongestShown) + QChar(0x2026) : text);
    FitToText();
}

void LabelWidget::FitToText() {
    if (autoSize) {
        adjustSize();
    }
    // A text running past the parent's edge shows whole in a tooltip.
    const bool cut = parentWidget() && geometry().right() >= parentWidget()->width();
    setToolTip(cut ? text() : QString());
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick) {
        OnClick();
    }
}

void LabelWidget::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange) {
        FitToText();
    }
}
