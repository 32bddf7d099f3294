// A windowless control on Win32: its image of its area, kept in a DIB section
// and drawn on its parent where it stands. Every canvas operation lands in
// the image at once and is shown at the parent's next paint; a paint the
// platform asks for (the parent uncovered, the control resized or
// invalidated) runs Paint first, on a cleared image.
#include "ContainerPeer.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/MirroredSurface.h"
#include "platform/graphics/win32/GdiSurface.h"
#include "platform/gui/TGraphicControl.h"

namespace {

class GraphicPeer final : public TControlPeer {
public:
    explicit GraphicPeer(TGraphicControl& control) : TControlPeer(control), control_(control) {}

    // The surface drawings go to, the images fitted to the control first.
    // At a resolution other than 96 dots per inch a second image at the
    // screen's resolution takes every drawing too, and is what shows.
    IDrawingSurface& Surface() {
        FitImage();
        return deviceImage_.Empty() ? static_cast<IDrawingSurface&>(imageSurface_) : both_;
    }

    void Drew() {
        if (!painting_) {
            blitPending_ = true;
            InvalidateArea();
        }
    }

    void Invalidate() {
        exposePending_ = true;
        InvalidateArea();
    }

    void Place() override {
        exposePending_ = true;
        TControlPeer::Place();
    }

    void PaintOn(HDC dc, const RECT& where, double) override {
        FitImage();
        // A paint we did not ask for to show our drawings comes from the
        // platform: it always shows the resting look.
        if (exposePending_ || !blitPending_) {
            painting_ = true;
            const std::uint32_t background =
                DibPixel(control_.Parent() ? EffectiveColor(*control_.Parent()) : clBtnFace);
            image_.Fill(background);
            if (!deviceImage_.Empty()) {
                deviceImage_.Fill(background);
            }
            control_.NotifyPaint();
            painting_ = false;
        }
        exposePending_ = false;
        blitPending_ = false;
        ::GdiFlush();
        DibImage& shown = deviceImage_.Empty() ? image_ : deviceImage_;
        if (shown.Empty()) {
            return;
        }
        ::StretchBlt(dc, where.left, where.top, where.right - where.left, where.bottom - where.top,
                     shown.Dc(), 0, 0, shown.Width(), shown.Height(), SRCCOPY);
    }

    bool TakesMouse() const override { return true; }

    void MouseDown(int button, TShiftState shift, int x, int y, bool second) override {
        if (button == mbLeft) {
            clickPending_ = !second;
        }
        control_.NotifyMouseDown(static_cast<TMouseButton>(button), shift, x, y);
    }

    void MouseUp(int button, TShiftState shift, int x, int y) override {
        bool click = false;
        if (button == mbLeft) {
            click = clickPending_ && x >= 0 && y >= 0 && x < width && y < height;
            clickPending_ = false;
        }
        control_.NotifyMouseUp(static_cast<TMouseButton>(button), shift, x, y, click);
    }

    void MouseMove(TShiftState shift, int x, int y) override {
        control_.NotifyMouseMove(shift, x, y);
    }

    void PointerOver(bool over) override { control_.NotifyPointerOver(over); }

    void DpiChanged() override { Invalidate(); }

private:
    void FitImage() {
        if (image_.Width() != width || image_.Height() != height) {
            image_.Create(width, height, 0);
            exposePending_ = true;
        }
        const double ratio = Ratio();
        if (ratio != imageRatio_ || left != imageLeft_ || top != imageTop_) {
            // Another resolution or place: what was drawn fits the old one.
            imageRatio_ = ratio;
            imageLeft_ = left;
            imageTop_ = top;
            exposePending_ = true;
            deviceImage_.Clear();
            deviceSurface_.SetRatio(ratio, POINT{left, top});
        }
        if (ratio == 1.0) {
            return;
        }
        const int deviceWidth = DeviceEdge(width, left, ratio);
        const int deviceHeight = DeviceEdge(height, top, ratio);
        if (deviceImage_.Width() != deviceWidth || deviceImage_.Height() != deviceHeight) {
            deviceImage_.Create(deviceWidth, deviceHeight, 0);
        }
    }

    TGraphicControl& control_;
    DibImage image_;
    DibImage deviceImage_;
    GdiSurface imageSurface_{&image_};
    GdiSurface deviceSurface_{&deviceImage_};
    MirroredSurface both_{imageSurface_, deviceSurface_};
    double imageRatio_ = 1.0;
    int imageLeft_ = 0;
    int imageTop_ = 0;
    bool exposePending_ = true; // the next paint must run Paint
    bool blitPending_ = false;  // drawings wait to be shown
    bool painting_ = false;
    bool clickPending_ = false;
};

GraphicPeer& GraphicPeerOf(const TGraphicControl& control) {
    return static_cast<GraphicPeer&>(control.Peer());
}

} // namespace

TGraphicControl::TGraphicControl(TWinControl* parent) {
    SetPeer(std::make_unique<GraphicPeer>(*this));
    if (parent) {
        SetParent(parent);
    }
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Invalidate() {
    GraphicPeerOf(*this).Invalidate();
}

IDrawingSurface& TGraphicControl::SurfaceForDrawing() {
    if (!Parent()) {
        throw EPlatformError("Control '" + Name + "' has no parent window");
    }
    IDrawingSurface& screen = GraphicPeerOf(*this).Surface();
    return otherSurface_ ? *otherSurface_ : screen;
}

void TGraphicControl::Drew() {
    GraphicPeerOf(*this).Drew();
}
