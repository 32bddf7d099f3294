#pragma once
// Pictures: a still one, and the animated one of the About page.
#include "Controls.h"

#include <string>

// A picture drawn unscaled at the top-left of its area.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    // By its name among the program's pictures.
    void SetPicture(const std::string& picture);
};

// An animated picture playing its frames, each for its own delay, in a loop,
// while Animate is on.
class TRxGIFAnimator : public TControl {
public:
    explicit TRxGIFAnimator(TWinControl* parent);
    ~TRxGIFAnimator() override;
    void SetPicture(const std::string& picture);
    bool Animate() const;
    void SetAnimate(bool animate);
    // The frame on screen now.
    int FrameIndex() const;
};
