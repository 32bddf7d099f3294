/*
 * Turns a point of a control into pointer input on its top-level window. Each press or release
 * first moves the platform cursor there and runs the pending events, then sends the button to the
 * window's handle at the same point in window coordinates. The window must outlive the driver,
 * which keeps a reference to it.
 */
#include "PointerDriver.h"

#include "platform/gui/qt/QtPeer.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

PointerDriver::PointerDriver(TControl& form) : window_(*WidgetOf(form)->window()) {
    // Parked before the window shows, so that it does not open under the pointer.
    Away();
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
    QCoreApplication::processEvents();
}

PointerDriver::~PointerDriver() {
    // This runs events too, so the form's controls must still exist.
    Away();
}

QPoint PointerDriver::WindowPoint(const TControl& control, QPoint at) const {
    return WidgetOf(control)->mapTo(&window_, at);
}

void PointerDriver::MoveTo(const TControl& control, QPoint at) {
    QCursor::setPos(WidgetOf(control)->mapToGlobal(at));
    QCoreApplication::processEvents();
}

void PointerDriver::Press(const TControl& control, QPoint at, Qt::MouseButton button) {
    MoveTo(control, at);
    QTest::mousePress(window_.windowHandle(), button, {}, WindowPoint(control, at));
}

void PointerDriver::Release(const TControl& control, QPoint at, Qt::MouseButton button) {
    MoveTo(control, at);
    QTest::mouseRelease(window_.windowHandle(), button, {}, WindowPoint(control, at));
}

void PointerDriver::Click(const TControl& control, QPoint at, Qt::MouseButton button) {
    Press(control, at, button);
    Release(control, at, button);
}

void PointerDriver::DoubleClick(const TControl& control, QPoint at) {
    MoveTo(control, at);
    QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {}, WindowPoint(control, at));
}

void PointerDriver::Away() {
    QCursor::setPos(QPoint(-5000, -5000));
    QCoreApplication::processEvents();
}
