/*
 * Ties each control to a Qt widget through a peer that owns the widget, while a property on the
 * widget leads back to the control. Geometry, visibility and focus are not stored here but read
 * from the widget, so a control needs its peer before these methods are called. The first control
 * built also routes the program's posted and idle work into Qt's event loop.
 */
#include "QtPeer.h"
#include "platform/core/MessageLoop.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

namespace {

// The property that leads from a widget back to its control.
constexpr const char* ControlProperty = "dodevControl";

} // namespace

TControlPeer::TControlPeer(QWidget* widget) : widget_(widget) {
}

TControlPeer::~TControlPeer() {
    delete widget_.data();
}

void TControlPeer::AttachTo(TWinControl* parent) {
    QWidget* container = parent ? parent->Peer().Container() : nullptr;
    if (widget_->parentWidget() != container) {
        // setParent moves the widget to 0, 0 of its new parent and hides it, so the position is
        // saved and put back, and show follows below.
        const QPoint place = widget_->pos();
        if (!container) {
            // A widget without a parent is a window of its own.
            widget_->hide();
        }
        widget_->setParent(container);
        widget_->move(place);
    }
    if (container) {
        widget_->show();
    }
}

void TControlPeer::ApplyFont(const TFont& font) {
    widget_->setFont(WidgetFont(font));
    SetTextColor(widget_, ColorToQColor(font.Color()));
}

void TControlPeer::ApplyColor(TColor color) {
    if (color == clDefault) {
        return;
    }
    const QColor background = ColorToQColor(color);
    QPalette palette = widget_->palette();
    // Plain widgets paint their background from Window, lists and edit fields from Base, and
    // buttons from Button, so one colour goes into all three.
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    widget_->setPalette(palette);
    // Without this a plain child widget would let its parent's background show through.
    widget_->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Push buttons keep the system's button text colour, whatever colour
    // their font names, as on Windows.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QWidget* WidgetOf(const TControl& control) {
    return control.Peer().Widget();
}

TControl* ControlOf(const QWidget* widget) {
    // A widget that carries no such property yields null. The cast is exact because SetPeer stores
    // the pointer as a TControl, not as a derived class.
    return widget ? static_cast<TControl*>(widget->property(ControlProperty).value<void*>())
                  : nullptr;
}

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) {
    peer_ = std::move(peer);
    peer_->Widget()->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(this)));
}

void TControl::ReleasePeer() {
    peer_.reset();
}

namespace {

// Work for later goes through Qt's event loop once there are windows.
void PostToQtLoop(std::function<void()> call) {
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

// Slices of long work on a zero timer, which Qt fires once the window
// system's events are handled: painting and input go first.
void RunOnQtIdle(std::function<bool()> slice) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, slice = std::move(slice)] {
        // A slice returns true when the work is done. The timer is then inside its own signal, so
        // it is freed later, and the slice function goes with it.
        if (slice()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace

TControl::TControl() {
    // A static initialiser runs once, so the first control sets both hooks and later ones skip
    // them.
    static const bool posting =
        (SetMessageLoopPoster(PostToQtLoop), SetIdleRunner(RunOnQtIdle), true);
    (void)posting;
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    LeaveParent();
}

void TControl::ApplyFontToPeer() {
    peer_->ApplyFont(font_);
}

void TControl::SetParent(TWinControl* parent) {
    // Joining comes first because the peer attaches to parent_, not to the argument.
    JoinParent(parent);
    peer_->AttachTo(parent_);
}

int TControl::Left() const {
    return peer_->Widget()->x();
}

int TControl::Top() const {
    return peer_->Widget()->y();
}

int TControl::Width() const {
    return peer_->Widget()->width();
}

int TControl::Height() const {
    return peer_->Widget()->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    peer_->Widget()->setGeometry(left, top, width, height);
}

bool TControl::Visible() const {
    // False also while a parent is hidden, even after SetVisible(true).
    return peer_->Widget()->isVisible();
}

void TControl::SetVisible(bool visible) {
    peer_->Widget()->setVisible(visible);
}

bool TControl::Enabled() const {
    return peer_->Widget()->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
    peer_->Widget()->setEnabled(enabled);
}

void TControl::SetColor(TColor color) {
    color_ = color;
    peer_->ApplyColor(color);
}

void TControl::SetCursor(TCursor cursor) {
    // Any cursor other than crHandPoint becomes the arrow.
    peer_->Widget()->setCursor(cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TControl::SetHint(const std::string& hint) {
    // Hints are read as UTF-8.
    peer_->Widget()->setToolTip(QString::fromUtf8(hint.data(), qsizetype(hint.size())));
}

void TControl::BringToFront() {
    peer_->Widget()->raise();
}

void TControl::Repaint() {
    // Paints at once, before returning, where update would wait for the event loop.
    peer_->Widget()->repaint();
}

bool TWinControl::Focused() const {
    return Peer().Widget()->hasFocus();
}

void TWinControl::SetFocus() {
    Peer().Widget()->setFocus();
}

void TWinControl::SetTabOrderAfter(TWinControl& previous) {
    QWidget::setTabOrder(previous.Peer().Widget(), Peer().Widget());
}

HWND TWinControl::Handle() const {
    QWidget* window = Peer().Widget()->window();
    // Asking for the id is what creates the native window.
    window->winId(); // the window gets its native window now if it has none yet
    return ToHwnd(window);
}
