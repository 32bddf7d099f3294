/*
 * Keeps the control's look in images and shows them when Qt paints the widget. SurfaceForDrawing
 * fits the images to the present size, ratio and place before handing out a surface, and Drew then
 * asks for a paint. paintEvent either runs Paint on cleared images or, when only drawings are
 * waiting, shows the images as they are; exposePending_ and blitPending_ decide which. Mouse
 * events are translated to the program's buttons and shift states and passed to the virtual
 * handlers through RunGuarded.
 */
#include "TGraphicControl.h"

#include "EventGuard.h"
#include "platform/core/Exceptions.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace {

// Buttons without a counterpart give no value; the callers then ignore the event, which lets Qt
// offer it to the parent widget.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// Qt's buttons() includes the button just pressed but no longer the one just released, so a left
// press carries ssLeft and its release does not.
TShiftState ShiftStateOf(const QMouseEvent& event) {
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event.modifiers();
    const Qt::MouseButtons buttons = event.buttons();
    if (keys & Qt::ShiftModifier) {
        shift.Include(ssShift);
    }
    if (keys & Qt::AltModifier) {
        shift.Include(ssAlt);
    }
    if (keys & Qt::ControlModifier) {
        shift.Include(ssCtrl);
    }
    if (buttons & Qt::LeftButton) {
        shift.Include(ssLeft);
    }
    if (buttons & Qt::RightButton) {
        shift.Include(ssRight);
    }
    if (buttons & Qt::MiddleButton) {
        shift.Include(ssMiddle);
    }
    return shift;
}

} // namespace

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // OnMouseMove also without a button held
    // Assigning to the font later keeps this hook, as TFont does not copy OnChange.
    font_.OnChange = [this] { Invalidate(); };
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetParent(QWidget* parent) {
    if (parent != parentWidget()) {
        setParent(parent);
    }
    // Qt hides a widget whose parent changes, so it has to be shown again.
    if (parent) {
        show();
    }
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void TGraphicControl::SetShowHint(bool showHint) {
    // Setting the value it already has leaves ParentShowHint alone.
    if (showHint != showHint_) {
        showHint_ = showHint;
        parentShowHint_ = false;
    }
}

void TGraphicControl::Invalidate() {
    // Without this flag a paint that also has drawings waiting would show them and skip Paint.
    exposePending_ = true;
    update();
}

void TGraphicControl::SetDrawingSurface(std::unique_ptr<IDrawingSurface> surface) {
    otherSurface_ = std::move(surface);
}

IDrawingSurface& TGraphicControl::SurfaceForDrawing() {
    if (!parentWidget()) {
        throw EPlatformError("Control '" + Name + "' has no parent window");
    }
    // Must come before the choice below: it decides whether there is a device image at all.
    FitImage();
    if (otherSurface_) {
        return *otherSurface_;
    }
    if (deviceImage_.isNull()) {
        return imageSurface_;
    }
    return bothImages_;
}

void TGraphicControl::FitImage() {
    // A new size starts from an empty, transparent image; the earlier drawing is not carried over.
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
    }
    const qreal ratio = devicePixelRatioF();
    // At a fractional ratio the device pixels a logical one covers depend on
    // where it lies on the window.
    const QPoint origin = ratio == 1 ? QPoint() : mapTo(window(), QPoint(0, 0));
    if (ratio != imageRatio_ || origin != imageOrigin_) {
        // Another screen or place: what was drawn fits the old one.
        imageRatio_ = ratio;
        imageOrigin_ = origin;
        exposePending_ = true;
        // Dropped even if the size would stay the same, so that it is made anew for the new ratio
        // and place. At ratio 1 it stays null, which is how the other methods know to use image_
        // alone.
        deviceImage_ = QImage();
        deviceSurface_.SetOrigin(origin);
    }
    if (ratio == 1) {
        return;
    }
    // The size depends on the place too: at ratio 1.25 a width of 10 takes 13 device pixels at
    // origin 0, but 15 - 3 = 12 at origin 2.
    const QSize deviceSize(static_cast<int>(DeviceEdge(width(), origin.x(), ratio)),
                           static_cast<int>(DeviceEdge(height(), origin.y(), ratio)));
    if (deviceImage_.size() != deviceSize) {
        deviceImage_ = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        // RasterSurface reads the ratio from the image itself, so it must be set before anything
        // is drawn.
        deviceImage_.setDevicePixelRatio(ratio);
        deviceImage_.fill(Qt::transparent);
    }
}

void TGraphicControl::Drew() {
    // What Paint draws is shown by the paintEvent that runs it; an update from here would bring on
    // another paint, which would run Paint again, without end.
    if (!painting_) {
        blitPending_ = true;
        update();
    }
}

void TGraphicControl::paintEvent(QPaintEvent*) {
    // A paint we did not ask for to show our drawings comes from the
    // platform: it always shows the resting look.
    FitImage();
    // A pending expose wins over waiting drawings: they are cleared away and Paint draws the look
    // afresh.
    if (exposePending_ || !blitPending_) {
        painting_ = true;
        image_.fill(Qt::transparent);
        deviceImage_.fill(Qt::transparent);
        RunGuarded([this] { Paint(); });
        painting_ = false;
    }
    exposePending_ = false;
    blitPending_ = false;
    QPainter painter(this);
    if (deviceImage_.isNull()) {
        painter.drawImage(rect(), image_);
    } else {
        // At its own size: each of its pixels is one of the screen's.
        painter.drawImage(QPointF(0, 0), deviceImage_);
    }
}

void TGraphicControl::showEvent(QShowEvent*) {
    // The paint that follows must run Paint even if drawings were already waiting to be shown.
    exposePending_ = true;
}

void TGraphicControl::resizeEvent(QResizeEvent*) {
    exposePending_ = true;
}

void TGraphicControl::MouseDown(TMouseButton, TShiftState, int, int) {
}

void TGraphicControl::MouseUp(TMouseButton, TShiftState, int, int) {
}

void TGraphicControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) {
        OnMouseMove(this, Shift, X, Y);
    }
}

void TGraphicControl::Press(QMouseEvent* event, bool secondOfDouble) {
    const std::optional<TMouseButton> button = MouseButtonOf(event->button());
    if (!button) {
        event->ignore();
        return;
    }
    TShiftState shift = ShiftStateOf(*event);
    if (secondOfDouble) {
        shift.Include(ssDouble);
    }
    if (*button == mbLeft) {
        // The first press arms the click and the second press of a double click disarms it, so a
        // double click raises Click once, on its first release.
        clickPending_ = !secondOfDouble;
    }
    const QPoint at = event->position().toPoint();
    RunGuarded([&] { MouseDown(*button, shift, at.x(), at.y()); });
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
    Press(event, false);
}

// Qt delivers the second press of a double click as this event alone.
void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, true);
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> button = MouseButtonOf(event->button());
    if (!button) {
        event->ignore();
        return;
    }
    const TShiftState shift = ShiftStateOf(*event);
    const QPoint at = event->position().toPoint();
    bool click = false;
    if (*button == mbLeft) {
        // Releasing outside uses up the pending click without raising it. The flag is settled
        // before the handlers run.
        click = clickPending_ && rect().contains(at);
        clickPending_ = false;
    }
    // One notification: an error in Click ends it before MouseUp.
    RunGuarded([&] {
        if (click) {
            Click();
        }
        MouseUp(*button, shift, at.x(), at.y());
    });
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(*event);
    RunGuarded([&] { MouseMove(shift, at.x(), at.y()); });
    // While a button is held Qt keeps its enter and leave events back until
    // the release; the edge is crossed now.
    PointerOver(rect().contains(at));
}

void TGraphicControl::enterEvent(QEnterEvent*) {
    PointerOver(true);
}

void TGraphicControl::leaveEvent(QEvent*) {
    PointerOver(false);
}

void TGraphicControl::PointerOver(bool over) {
    // The same crossing can be reported twice, by a move with a button held and later by Qt's own
    // enter or leave event; only the first gets through.
    if (over == pointerInside_) {
        return;
    }
    // Set before the handler runs, so a nested report of the same state stops at the check above.
    pointerInside_ = over;
    RunGuarded([this, over] {
        if (over) {
            CMMouseEnter();
        } else {
            CMMouseLeave();
        }
    });
}
