#pragma once
// The Qt side of a control: the widget that stands for it. A control holds
// its peer; the peer holds the widget and frees it with the control.
#include "platform/graphics/qt/QtImage.h"
#include "platform/gui/Controls.h"

#include <QPointer>
#include <QWidget>

class TControlPeer {
public:
    // Takes `widget`, which must have no parent yet.
    explicit TControlPeer(QWidget* widget);
    virtual ~TControlPeer();
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;

    QWidget* Widget() const { return widget_; }
    // Where the control's own controls go (inside a panel's border, a page's
    // area).
    virtual QWidget* Container() const { return widget_; }
    virtual void ApplyFont(const TFont& font);
    virtual void ApplyColor(TColor color);
    // Puts the widget in `parent`'s container (nullptr: out of any) and shows
    // it there.
    virtual void AttachTo(TWinControl* parent);

private:
    QPointer<QWidget> widget_;
};

// The control's widget (tests and the back end alone reach it).
QWidget* WidgetOf(const TControl& control);
template <class Widget> Widget* WidgetOf(const TControl& control) {
    return dynamic_cast<Widget*>(WidgetOf(control));
}
// The control a widget stands for, or nullptr.
TControl* ControlOf(const QWidget* widget);

// Sets the colours a widget paints its text in.
void SetTextColor(QWidget* widget, const QColor& color);

// A window as the services see it, and back: null for the special values
// (HWND_TOPMOST and friends) and for null.
inline QWidget* ToWidget(HWND window) {
    const auto value = reinterpret_cast<std::intptr_t>(window);
    return value <= 0 ? nullptr : reinterpret_cast<QWidget*>(window);
}
inline HWND ToHwnd(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}
