#pragma once
// A control without a window of its own, drawn on its parent through its
// Canvas.
//
// Drawing is immediate: every canvas operation lands at once on the screen
// (the back end keeps the control's image of its area and shows it). A
// repaint the platform asks for (first show, resize, Invalidate, a parent's
// repaint) runs Paint first, on a cleared image.
//
// The mouse reaches the control through the overridable handlers below, in
// the order the program's buttons rely on: MouseDown on every press (the
// second press of a double click with ssDouble); on a left release Click when
// a click is pending and the release point is inside, then MouseUp; on a
// right or middle release MouseUp only. A left press captures the mouse.
// CMMouseLeave and CMMouseEnter follow the pointer across the edge, also while
// a button is held. Each notification runs guarded.
#include "ControlCanvas.h"
#include "Controls.h"

#include <memory>

class IDrawingSurface;

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TWinControl* parent = nullptr);
    ~TGraphicControl() override;

    // Drawing on it needs a parent: without one it throws
    // "Control '<Name>' has no parent window".
    TCanvas& Canvas() { return canvas_; }

    TMouseMoveEvent OnMouseMove;

    // Asks for a repaint later: Paint runs at the next paint of the control.
    void Invalidate();

    // Draws on `surface` instead of the screen (tests record with it);
    // nullptr goes back to the screen.
    void SetDrawingSurface(std::unique_ptr<IDrawingSurface> surface);

    // For the back end: the notifications it delivers, in the order above.
    void NotifyPaint();
    void NotifyMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void NotifyMouseUp(TMouseButton button, TShiftState shift, int x, int y, bool click);
    void NotifyMouseMove(TShiftState shift, int x, int y);
    void NotifyPointerOver(bool over);

protected:
    virtual void Paint() {}
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Raises OnMouseMove.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click() {}
    virtual void CMMouseEnter() {}
    virtual void CMMouseLeave() {}

private:
    friend class TControlCanvas;
    // The surface the canvas draws on now; throws without a parent.
    IDrawingSurface& SurfaceForDrawing();
    // After each drawing operation: the back end shows it.
    void Drew();

    std::unique_ptr<IDrawingSurface> otherSurface_;
    TControlCanvas canvas_{*this};
    bool pointerInside_ = false;
};
