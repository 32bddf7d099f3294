/*
 * Wraps Qt's cursor and widget lookups in the program's own point type, in global screen
 * coordinates.
 */
#include "Mouse.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

TPoint GetCursorPos() {
    const QPoint position = QCursor::pos();
    return TPoint{position.x(), position.y()};
}

QWidget* FindDragTarget(const TPoint& position, bool allowDisabled) {
    QWidget* target = QApplication::widgetAt(QPoint(position.X, position.Y));
    // Ends in nullptr when no ancestor is enabled.
    while (target && !allowDisabled && !target->isEnabled()) {
        target = target->parentWidget();
    }
    return target;
}
