#pragma once
// What the button tests share: the protected handlers made callable, a
// button drawing on a recording surface, and the looks by name.
#include "platform/graphics/Events.h"
#include "platform/graphics/RecordingSurface.h"

#include <QWidget>
#include <memory>

// The button with its handlers callable, as the platform would call them.
template <class Button> class Exposed : public Button {
public:
    using Button::Button;
    using Button::Click;
    using Button::CMMouseEnter;
    using Button::CMMouseLeave;
    using Button::MouseDown;
    using Button::MouseUp;
    using Button::Paint;
};

// A button on an unshown form, recording what it draws.
template <class Button> struct Recorded {
    Recorded() : button(new Exposed<Button>(&form)) {
        auto recording = std::make_unique<RecordingSurface>();
        surface = recording.get();
        button->SetDrawingSurface(std::move(recording));
    }
    QWidget form;
    Exposed<Button>* button; // owned by the form
    RecordingSurface* surface;
};

enum class Look { Resting, Leave, Hover, Pressed };

inline const char* LookName(Look look) {
    switch (look) {
    case Look::Resting:
        return "Resting";
    case Look::Leave:
        return "Leave";
    case Look::Hover:
        return "Hover";
    case Look::Pressed:
        return "Pressed";
    }
    return "?";
}

// Draws a look the way the platform's notifications do.
template <class Button> void DrawLook(Exposed<Button>& button, Look look) {
    switch (look) {
    case Look::Resting:
        button.Paint();
        break;
    case Look::Leave:
        button.CMMouseLeave();
        break;
    case Look::Hover:
        button.CMMouseEnter();
        break;
    case Look::Pressed:
        button.MouseDown(mbLeft, {ssLeft}, 5, 5);
        break;
    }
}

inline std::vector<const TDrawOp*> OpsOfKind(const RecordingSurface& surface, TDrawOp::Kind kind) {
    std::vector<const TDrawOp*> found;
    for (const TDrawOp& op : surface.Ops) {
        if (op.kind == kind) {
            found.push_back(&op);
        }
    }
    return found;
}
