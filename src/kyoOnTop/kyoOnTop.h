#pragma once
// Keeps its owner window above all other windows, or puts it back among the
// ordinary ones. It acts only when OnTop is assigned, at every assignment.
#include "platform/core/TComponent.h"

class TForm;

class TkyoOnTop : public TComponent {
public:
    // Touches no window: OnTop reads true until the first assignment acts.
    explicit TkyoOnTop(TForm* owner);

    bool OnTop() const { return onTop_; }
    void SetOnTop(bool value);

private:
    TForm* window_;
    bool onTop_ = true;
};
