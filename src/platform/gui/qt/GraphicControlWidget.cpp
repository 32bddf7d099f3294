#include "QtGraphicControl.h"
#include "QtKeys.h"
#include "QtPeer.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/MirroredSurface.h"
#include "platform/graphics/qt/RasterSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace {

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

TShiftState ShiftStateOf(const QMouseEvent& event) {
    TShiftState shift = ShiftOf(event.modifiers());
    const Qt::MouseButtons buttons = event.buttons();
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

class GraphicWidget final : public QWidget {
public:
    explicit GraphicWidget(TGraphicControl& control) : control_(control) {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true); // OnMouseMove also without a button held
    }

    // The surface drawings go to, the images fitted to the widget first.
    IDrawingSurface& Surface() {
        FitImage();
        if (deviceImage.isNull()) {
            return imageSurface_;
        }
        return bothImages_;
    }

    void Drew() {
        if (!painting_) {
            blitPending_ = true;
            update();
        }
    }

    void Invalidate() {
        exposePending_ = true;
        update();
    }

    QImage image;
    QImage deviceImage;

protected:
    void paintEvent(QPaintEvent*) override {
        // A paint we did not ask for to show our drawings comes from the
        // platform: it always shows the resting look.
        FitImage();
        if (exposePending_ || !blitPending_) {
            painting_ = true;
            image.fill(Qt::transparent);
            deviceImage.fill(Qt::transparent);
            control_.NotifyPaint();
            painting_ = false;
        }
        exposePending_ = false;
        blitPending_ = false;
        QPainter painter(this);
        if (deviceImage.isNull()) {
            painter.drawImage(rect(), image);
        } else {
            // At its own size: each of its pixels is one of the screen's.
            painter.drawImage(QPointF(0, 0), deviceImage);
        }
    }
    void showEvent(QShowEvent*) override { exposePending_ = true; }
    void resizeEvent(QResizeEvent*) override { exposePending_ = true; }

    void mousePressEvent(QMouseEvent* event) override { Press(event, false); }
    // Qt delivers the second press of a double click as this event alone.
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event, true); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const std::optional<TMouseButton> button = MouseButtonOf(event->button());
        if (!button) {
            event->ignore();
            return;
        }
        const QPoint at = event->position().toPoint();
        bool click = false;
        if (*button == mbLeft) {
            click = clickPending_ && rect().contains(at);
            clickPending_ = false;
        }
        control_.NotifyMouseUp(*button, ShiftStateOf(*event), at.x(), at.y(), click);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        control_.NotifyMouseMove(ShiftStateOf(*event), at.x(), at.y());
        // While a button is held Qt keeps its enter and leave events back
        // until the release; the edge is crossed now.
        control_.NotifyPointerOver(rect().contains(at));
    }
    void enterEvent(QEnterEvent*) override { control_.NotifyPointerOver(true); }
    void leaveEvent(QEvent*) override { control_.NotifyPointerOver(false); }

private:
    void Press(QMouseEvent* event, bool secondOfDouble) {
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
            clickPending_ = !secondOfDouble;
        }
        const QPoint at = event->position().toPoint();
        control_.NotifyMouseDown(*button, shift, at.x(), at.y());
    }

    void FitImage() {
        if (image.size() != size()) {
            image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        const qreal ratio = devicePixelRatioF();
        // At a fractional ratio the device pixels a logical one covers
        // depend on where it lies on the window.
        const QPoint origin = ratio == 1 ? QPoint() : mapTo(window(), QPoint(0, 0));
        if (ratio != imageRatio_ || origin != imageOrigin_) {
            // Another screen or place: what was drawn fits the old one.
            imageRatio_ = ratio;
            imageOrigin_ = origin;
            exposePending_ = true;
            deviceImage = QImage();
            deviceSurface_.SetOrigin(origin);
        }
        if (ratio == 1) {
            return;
        }
        const QSize deviceSize(static_cast<int>(DeviceEdge(width(), origin.x(), ratio)),
                               static_cast<int>(DeviceEdge(height(), origin.y(), ratio)));
        if (deviceImage.size() != deviceSize) {
            deviceImage = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
            deviceImage.setDevicePixelRatio(ratio);
            deviceImage.fill(Qt::transparent);
        }
    }

    TGraphicControl& control_;
    RasterSurface imageSurface_{&image};
    RasterSurface deviceSurface_{&deviceImage};
    MirroredSurface bothImages_{imageSurface_, deviceSurface_};
    // The device pixel ratio and the place on the window the images are
    // drawn for.
    qreal imageRatio_ = 1;
    QPoint imageOrigin_;
    bool exposePending_ = true; // the next paint must run Paint
    bool blitPending_ = false;  // drawings wait to be shown
    bool painting_ = false;
    bool clickPending_ = false;
};

GraphicWidget* WidgetOfControl(const TGraphicControl& control) {
    return static_cast<GraphicWidget*>(WidgetOf(control));
}

} // namespace

TGraphicControl::TGraphicControl(TWinControl* parent) {
    SetPeer(std::make_unique<TControlPeer>(new GraphicWidget(*this)));
    if (parent) {
        SetParent(parent);
    }
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Invalidate() {
    WidgetOfControl(*this)->Invalidate();
}

IDrawingSurface& TGraphicControl::SurfaceForDrawing() {
    if (!Parent()) {
        throw EPlatformError("Control '" + Name + "' has no parent window");
    }
    IDrawingSurface& screen = WidgetOfControl(*this)->Surface();
    return otherSurface_ ? *otherSurface_ : screen;
}

void TGraphicControl::Drew() {
    WidgetOfControl(*this)->Drew();
}

const QImage& ControlImage(const TGraphicControl& control) {
    return WidgetOfControl(control)->image;
}

const QImage& DeviceImage(const TGraphicControl& control) {
    return WidgetOfControl(control)->deviceImage;
}
