#pragma once
// Works the pointer over a shown form on the offscreen platform as a user
// would: moves go through the platform cursor (so GetCursorPos follows), and
// presses and releases through Qt's window-system input, which grabs the
// mouse, holds back enter and leave events and makes double clicks. Points
// are in the control's own coordinates.
#include <QPoint>
#include <Qt>

class QWidget;
class TControl;

class PointerDriver {
public:
    // Shows `form` and waits for it, the pointer parked outside it.
    explicit PointerDriver(TControl& form);
    ~PointerDriver();

    void MoveTo(const TControl& control, QPoint at);
    // Moves there first, then presses or releases.
    void Press(const TControl& control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Release(const TControl& control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Click(const TControl& control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // Press, release, press (arriving as a double click), release.
    void DoubleClick(const TControl& control, QPoint at);
    // Outside every window.
    void Away();

private:
    QPoint WindowPoint(const TControl& control, QPoint at) const;

    QWidget& window_;
};
