#pragma once
// What the button tests share: the protected handlers made callable, a
// button drawing on a recording surface, the looks by name, and the hover
// buttons in colours that tell each step apart.
#include "platform/graphics/Events.h"
#include "platform/graphics/RecordingSurface.h"
#include "platform/gui/Forms.h"
#include "platform/gui/qt/QtGraphicControl.h"
#include "platform/gui/qt/QtPeer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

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
    TForm form;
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

// A hover button in distinct colours, so that each step shows in the
// record. Its caption measures 42 x 13 on the recording surface.
template <class Button> class HoverSteps : public testing::Test {
protected:
    HoverSteps() {
        b.SetColor(0x111111);
        b.SetColorOver(0x222222);
        b.SetColorDown(0x333333);
        b.SetColorBorder(0x444444);
        b.SetColorOverCaption(0x555555);
        b.Font().SetColor(0x666666);
        b.SetCaption("Caption");
        r.surface->Clear();
    }
    Lines Draw(Look look) {
        r.surface->Clear();
        DrawLook(b, look);
        return r.surface->Describe();
    }
    Recorded<Button> r;
    Exposed<Button>& b = *r.button;
};
