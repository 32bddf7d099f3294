#pragma once
// A control without a window of its own: a plain Qt child widget (never a
// native one) that draws through its Canvas.
//
// Drawing is immediate: every canvas operation lands at once in the control's
// image of its area, and the widget only shows that image. A repaint the
// platform asks for (first show, resize, Invalidate, a parent's repaint) runs
// Paint first, on a cleared image.
//
// On a screen whose device pixel ratio is not 1 every operation also lands in
// a second image at the screen's resolution, which is what the widget shows:
// the buttons stay as sharp as Qt's own widgets. The first image keeps the
// control's own pixels. Moving to a screen of another ratio, or to another
// place on the window, draws the resting look again at the next paint.
//
// The mouse reaches the control through the overridable handlers below, in
// the order the program's buttons rely on: MouseDown on every press (the
// second press of a double click with ssDouble); on a left release Click when
// a click is pending and the release point is inside, then MouseUp; on a
// right or middle release MouseUp only. CMMouseLeave and CMMouseEnter follow
// the pointer across the edge, also while a button is held.
#include "ControlCanvas.h"
#include "Events.h"
#include "MirroredSurface.h"
#include "RasterSurface.h"
#include "TFont.h"
#include "platform/core/TComponent.h"

#include <QImage>
#include <QWidget>
#include <memory>

class TGraphicControl : public QWidget, public TComponent {
public:
    explicit TGraphicControl(QWidget* parent = nullptr);
    ~TGraphicControl() override;

    // Attaches the control to `parent` and shows it there; nullptr detaches.
    virtual void SetParent(QWidget* parent);
    QWidget* Parent() const { return parentWidget(); }

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetBounds(int left, int top, int width, int height);

    // A change of the font asks for a repaint.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    // Drawing on it needs a parent: without one it throws
    // "Control '<Name>' has no parent window".
    TCanvas& Canvas() { return canvas_; }

    bool ShowHint() const { return showHint_; }
    // A change also clears ParentShowHint.
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

    TMouseMoveEvent OnMouseMove;

    // Asks for a repaint later: Paint runs at the next paint of the widget.
    void Invalidate();

    // The control's image of its area, as last drawn, in its own pixels.
    const QImage& Image() const { return image_; }
    // The same at the screen's resolution (size x ratio, with that device
    // pixel ratio; see DeviceEdge); null while the ratio is 1.
    const QImage& DeviceImage() const { return deviceImage_; }

    // Draws on `surface` instead of the image (tests record with it); nullptr
    // goes back to the image.
    void SetDrawingSurface(std::unique_ptr<IDrawingSurface> surface);

protected:
    virtual void Paint() {}
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Raises OnMouseMove.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click() {}
    virtual void CMMouseEnter() {}
    virtual void CMMouseLeave() {}

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TControlCanvas;
    IDrawingSurface& SurfaceForDrawing();
    void FitImage();
    void Drew();
    void Press(QMouseEvent* event, bool secondOfDouble);
    void PointerOver(bool over);

    QImage image_;
    RasterSurface imageSurface_{&image_};
    QImage deviceImage_;
    RasterSurface deviceSurface_{&deviceImage_};
    MirroredSurface bothImages_{imageSurface_, deviceSurface_};
    // The device pixel ratio and the place on the window the images are
    // drawn for.
    qreal imageRatio_ = 1;
    QPoint imageOrigin_;
    std::unique_ptr<IDrawingSurface> otherSurface_;
    TControlCanvas canvas_{*this};
    TFont font_;
    bool showHint_ = false;
    bool parentShowHint_ = true;

    bool exposePending_ = true; // the next paint must run Paint
    bool blitPending_ = false;  // drawings wait to be shown
    bool painting_ = false;
    bool clickPending_ = false;
    bool pointerInside_ = false;
};
