#pragma once
// A control's canvas: draws into the control's image, and only while the
// control has a parent.
#include "platform/graphics/TCanvas.h"

class TGraphicControl;

class TControlCanvas final : public TCanvas {
public:
    explicit TControlCanvas(TGraphicControl& control) : control_(control) {}

protected:
    IDrawingSurface& Surface() override;
    void Changed() override;

private:
    TGraphicControl& control_;
};
