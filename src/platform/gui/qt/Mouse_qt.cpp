/*
 * Reports the pointer's screen position and finds the control at a screen point by climbing from
 * the widget hit through its parents.
 */
#include "QtPeer.h"
#include "platform/gui/Mouse.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

TPoint GetCursorPos() {
    const QPoint position = QCursor::pos();
    return TPoint{position.x(), position.y()};
}

TControl* FindDragTarget(const TPoint& position, bool allowDisabled) {
    QWidget* target = QApplication::widgetAt(QPoint(position.X, position.Y));
    // Qt counts children of a disabled widget as disabled too, so this climbs past the whole
    // disabled branch.
    while (target && !allowDisabled && !target->isEnabled()) {
        target = target->parentWidget();
    }
    // A control's inner widgets (a panel's client area) stand for it.
    while (target && !ControlOf(target)) {
        target = target->parentWidget();
    }
    return ControlOf(target);
}
