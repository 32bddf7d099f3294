/*
 * Keeps a text label as large as its text: a new caption and a font change both end in FitToText,
 * which resizes first so that the tooltip decision rests on the new geometry.
 */
#include "TLabel.h"

#include <QMouseEvent>

TLabel::TLabel(QWidget* parent, const QString& caption, int left, int top)
    : QLabel(caption, parent) {
    move(left, top);
    // As plain text, a caption holding angle brackets is shown literally, not read as markup.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    adjustSize();
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitToText();
}

void TLabel::FitToText() {
    adjustSize();
    // A text running past the parent's edge shows whole in a tooltip.
    const bool cut = parentWidget() && geometry().right() >= parentWidget()->width();
    setToolTip(cut ? text() : QString());
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick) {
        OnClick();
    }
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToText();
    }
}
