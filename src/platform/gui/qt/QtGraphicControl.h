#pragma once
// The Qt side of a windowless control: a plain child widget (never a native
// one) that shows the control's image of its area.
//
// Every canvas operation lands at once in that image. On a screen whose
// device pixel ratio is not 1 it also lands in a second image at the screen's
// resolution, which is what the widget shows: the buttons stay as sharp as
// Qt's own widgets. Moving to a screen of another ratio, or to another place
// on the window, draws the resting look again at the next paint.
#include "platform/gui/TGraphicControl.h"

#include <QImage>

// The control's image of its area, as last drawn, in its own pixels.
const QImage& ControlImage(const TGraphicControl& control);
// The same at the screen's resolution (size x ratio, with that device pixel
// ratio; see DeviceEdge); null while the ratio is 1.
const QImage& DeviceImage(const TGraphicControl& control);
