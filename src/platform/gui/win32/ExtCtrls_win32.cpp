// Pictures on Win32: drawn by their parent, with their transparency.
#include "ContainerPeer.h"
#include "Pictures_win32.h"
#include "platform/gui/ExtCtrls.h"

namespace {

class ImagePeer final : public TControlPeer {
public:
    using TControlPeer::TControlPeer;
    // Empty after a failed load or before the first one.
    DibImage picture;

    // Unscaled at the top-left of its area, at the window's resolution.
    void PaintOn(HDC dc, const RECT& where, double ratio) override {
        const RECT at{where.left, where.top, where.left + Scaled(picture.Width(), ratio),
                      where.top + Scaled(picture.Height(), ratio)};
        // A picture larger than its area is cut here: one of 40 by 30 at ratio 1.5 takes 60 by 45
        // device pixels whatever the area's size. SelectClipRgn works on a copy of the region, so
        // this handle is still ours to delete.
        HRGN clip = ::CreateRectRgnIndirect(&where);
        ::SelectClipRgn(dc, clip);
        DrawPicture(dc, picture, at);
        ::SelectClipRgn(dc, nullptr);
        ::DeleteObject(clip);
    }
};

// Each frame for its own delay, in a loop, by a timer of its window.
class AnimatorPeer final : public TControlPeer {
public:
    using TControlPeer::TControlPeer;
    // The timer's id is this object's address, so it must not outlive the object.
    ~AnimatorPeer() override { Stop(); }

    Animation animation;
    int frame = 0;
    bool running = false;
    // Passes finished since Start, counted only when the picture limits its loops.
    int played = 0;

    void PaintOn(HDC dc, const RECT& where, double ratio) override {
        if (animation.frames.empty()) {
            return;
        }
        const RECT at{where.left, where.top, where.left + Scaled(animation.width, ratio),
                      where.top + Scaled(animation.height, ratio)};
        HRGN clip = ::CreateRectRgnIndirect(&where);
        ::SelectClipRgn(dc, clip);
        DrawPicture(dc, *animation.frames[static_cast<std::size_t>(frame)], at);
        ::SelectClipRgn(dc, nullptr);
        ::DeleteObject(clip);
    }

    // Goes on from the current frame, but counts the passes from zero again.
    void Start() {
        running = true;
        played = 0;
        Arm();
    }
    void Stop() {
        running = false;
        if (host_) {
            ::KillTimer(host_, reinterpret_cast<UINT_PTR>(this));
            host_ = nullptr;
        }
    }
    // The timer belongs to a window, and a new parent can mean another one; Arm moves a running
    // timer there.
    void AttachTo(TWinControl* parent) override {
        TControlPeer::AttachTo(parent);
        if (running) {
            Arm();
        }
    }
    void OnTimer() override {
        if (!running || animation.frames.empty()) {
            return;
        }
        const int count = static_cast<int>(animation.frames.size());
        // With 3 frames and loops at 2, the end of the first pass makes played 1 and wraps to
        // frame 0; the end of the second makes it 2 and stops, leaving frame 2 on show. Loops of 0
        // or less never end.
        if (frame + 1 == count && animation.loops > 0 && ++played >= animation.loops) {
            Stop(); // played as many times as the picture asks
            return;
        }
        frame = (frame + 1) % count;
        InvalidateArea();
        Arm();
    }

private:
    // Replaces the timer with one for the current frame's delay. The old one is killed on the
    // window it was set on, before host_ changes. Without a window or frames nothing is set.
    void Arm() {
        if (host_) {
            ::KillTimer(host_, reinterpret_cast<UINT_PTR>(this));
        }
        host_ = HostWindow();
        if (host_ && !animation.frames.empty()) {
            ::SetTimer(host_, reinterpret_cast<UINT_PTR>(this),
                       animation.delays[static_cast<std::size_t>(frame)], nullptr);
        }
    }
    HWND host_ = nullptr;
};

AnimatorPeer& AnimatorOf(const TRxGIFAnimator& animator) {
    return static_cast<AnimatorPeer&>(animator.Peer());
}

} // namespace

TImage::TImage(TWinControl* parent) {
    SetPeer(std::make_unique<ImagePeer>(*this));
    SetParent(parent);
}

void TImage::SetPicture(const std::string& picture) {
    auto& peer = static_cast<ImagePeer&>(Peer());
    if (!LoadPicture(picture, peer.picture)) {
        peer.picture.Clear();
    }
    Repaint();
}

TRxGIFAnimator::TRxGIFAnimator(TWinControl* parent) {
    SetPeer(std::make_unique<AnimatorPeer>(*this));
    SetParent(parent);
}

TRxGIFAnimator::~TRxGIFAnimator() = default;

void TRxGIFAnimator::SetPicture(const std::string& picture) {
    AnimatorPeer& peer = AnimatorOf(*this);
    const bool running = peer.running;
    // Stopped before its frames are replaced, with the index back at 0 so that it cannot point
    // past a shorter animation. Stop clears running, hence the copy taken above.
    peer.Stop();
    peer.animation = Animation();
    peer.frame = 0;
    LoadAnimation(picture, peer.animation);
    if (running) {
        peer.Start();
    }
    Repaint();
}

bool TRxGIFAnimator::Animate() const {
    return AnimatorOf(*this).running;
}

void TRxGIFAnimator::SetAnimate(bool animate) {
    if (animate) {
        AnimatorOf(*this).Start();
    } else {
        AnimatorOf(*this).Stop();
    }
}

int TRxGIFAnimator::FrameIndex() const {
    return AnimatorOf(*this).frame;
}
