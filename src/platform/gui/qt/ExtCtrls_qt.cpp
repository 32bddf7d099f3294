/*
 * Shows still and animated pictures in transparent labels. A still picture is a pixmap set on the
 * label; an animation is a QMovie that the label plays, and the animator's methods read and steer
 * that movie directly, keeping no state of their own.
 */
#include "QtMenus.h"
#include "QtPeer.h"
#include "platform/gui/ExtCtrls.h"

#include <QLabel>
#include <QMovie>

namespace {

QLabel* PictureLabel() {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

class AnimatorPeer final : public TControlPeer {
public:
    // The base class is built first, so Widget() is already the label here; as its child, the
    // movie is freed with it.
    AnimatorPeer() : TControlPeer(PictureLabel()), movie(new QMovie(Widget())) {}
    QMovie* movie;
};

} // namespace

TImage::TImage(TWinControl* parent) {
    SetPeer(std::make_unique<TControlPeer>(PictureLabel()));
    SetParent(parent);
}

void TImage::SetPicture(const std::string& picture) {
    WidgetOf<QLabel>(*this)->setPixmap(QPixmap(PicturePath(picture)));
}

TRxGIFAnimator::TRxGIFAnimator(TWinControl* parent) {
    auto peer = std::make_unique<AnimatorPeer>();
    static_cast<QLabel*>(peer->Widget())->setMovie(peer->movie);
    SetPeer(std::move(peer));
    SetParent(parent);
}

TRxGIFAnimator::~TRxGIFAnimator() = default;

void TRxGIFAnimator::SetPicture(const std::string& picture) {
    QMovie* movie = static_cast<AnimatorPeer&>(Peer()).movie;
    // Read before stop, which would change it. A running animation goes on with the new picture; a
    // stopped one jumps to frame 0, since otherwise nothing of the new file would be shown.
    const bool running = movie->state() == QMovie::Running;
    movie->stop();
    movie->setFileName(PicturePath(picture));
    if (running) {
        movie->start();
    } else {
        movie->jumpToFrame(0);
    }
}

bool TRxGIFAnimator::Animate() const {
    return static_cast<AnimatorPeer&>(Peer()).movie->state() == QMovie::Running;
}

void TRxGIFAnimator::SetAnimate(bool animate) {
    QMovie* movie = static_cast<AnimatorPeer&>(Peer()).movie;
    if (animate) {
        movie->start();
    } else {
        movie->stop();
    }
}

int TRxGIFAnimator::FrameIndex() const {
    return static_cast<AnimatorPeer&>(Peer()).movie->currentFrameNumber();
}
