/*
 * Passes the canvas's surface requests and change notices to its control.
 */
#include "ControlCanvas.h"

#include "TGraphicControl.h"

IDrawingSurface& TControlCanvas::Surface() {
    return control_.SurfaceForDrawing();
}

void TControlCanvas::Changed() {
    control_.Drew();
}
