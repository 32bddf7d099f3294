#pragma once
// Works the pointer over a shown window on the offscreen platform as a user
// would: moves go through the platform cursor (so GetCursorPos follows), and
// presses and releases through Qt's window-system input, which grabs the
// mouse, holds back enter and leave events and makes double clicks.
#include <QPoint>
#include <Qt>

class QWidget;

class PointerDriver {
public:
    // Shows `window` and waits for it, the pointer parked outside it.
    explicit PointerDriver(QWidget& window);
    ~PointerDriver();

    void MoveTo(QWidget& widget, QPoint at);
    // Moves there first, then presses or releases.
    void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Release(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // Press, release, press (arriving as a double click), release.
    void DoubleClick(QWidget& widget, QPoint at);
    // Outside every window.
    void Away();

private:
    QPoint WindowPoint(QWidget& widget, QPoint at) const;

    QWidget& window_;
};
