#include "PointerDriver.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

PointerDriver::PointerDriver(QWidget& window) : window_(window) {
    Away();
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
    QCoreApplication::processEvents();
}

PointerDriver::~PointerDriver() {
    Away();
}

QPoint PointerDriver::WindowPoint(QWidget& widget, QPoint at) const {
    return widget.mapTo(&window_, at);
}

void PointerDriver::MoveTo(QWidget& widget, QPoint at) {
    QCursor::setPos(widget.mapToGlobal(at));
    QCoreApplication::processEvents();
}

void PointerDriver::Press(QWidget& widget, QPoint at, Qt::MouseButton button) {
    MoveTo(widget, at);
    QTest::mousePress(window_.windowHandle(), button, {}, WindowPoint(widget, at));
}

void PointerDriver::Release(QWidget& widget, QPoint at, Qt::MouseButton button) {
    MoveTo(widget, at);
    QTest::mouseRelease(window_.windowHandle(), button, {}, WindowPoint(widget, at));
}

void PointerDriver::Click(QWidget& widget, QPoint at, Qt::MouseButton button) {
    Press(widget, at, button);
    Release(widget, at, button);
}

void PointerDriver::DoubleClick(QWidget& widget, QPoint at) {
    MoveTo(widget, at);
    QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {}, WindowPoint(widget, at));
}

void PointerDriver::Away() {
    QCursor::setPos(QPoint(-5000, -5000));
    QCoreApplication::processEvents();
}
