// The buttons driven by the pointer on a shown form: which looks they draw
// and which events they raise, in order.
#include "ButtonComps/ButtonComps.h"
#include "PointerDriver.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/RecordingSurface.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/Forms.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Journal = std::vector<std::string>;

// Drives each button with pointer actions and compares one journal of looks and events against the
// expected sequence. Looks arrive through the recording surface's OnRecord hook and events through
// the button's handlers, and both append to the same list, so their relative order is tested too.
// A look is recognised by the colour of its face fill, which is why the three faces must differ.
// Where one colour serves two looks, the flag set around Paint tells them apart. TEncartaButton
// and TSelButton run the same typed tests, while TAOLButton has its own.
constexpr TColor Face = 0x111111;
constexpr TColor OverFace = 0x222222;
constexpr TColor DownFace = 0x333333;

// Knows whether the look being drawn comes from Paint.
template <class Button> class PaintAware : public Button {
public:
    using Button::Button;
    // Read by Note while a step is being recorded, that is, in the middle of the drawing.
    bool painting = false;

protected:
    // The flag has to drop on an exception as well; left set, a later leave look would be
    // journalled as a resting look. The exception itself goes on to the caller.
    void Paint() override {
        painting = true;
        try {
            Button::Paint();
        } catch (...) {
            painting = false;
            throw;
        }
        painting = false;
    }
};

// A form with one button at (20, 20); every look it draws (told by its face)
// and every event it raises goes into the journal.
template <class Button> class OnAForm : public testing::Test {
protected:
    // The order matters: colours are set before the recording surface is installed, since such
    // writes draw at once, and the journal is emptied last so that each test starts from nothing.
    OnAForm() : button(new PaintAware<Button>(&form)) {
        form.SetClientSize(200, 80);
        button->SetBounds(20, 20, button->Width(), button->Height());
        button->SetColor(Face);
        SetHoverColours();
        auto recording = std::make_unique<RecordingSurface>();
        recording->OnRecord = [this](const TDrawOp& op) { Note(op); };
        button->SetDrawingSurface(std::move(recording));
        button->OnMouseDown = [this](TComponent* sender, TMouseButton, TShiftState, int, int) {
            Raised("OnMouseDown", sender);
        };
        button->OnMouseUp = [this](TComponent* sender, TMouseButton, TShiftState, int, int) {
            Raised("OnMouseUp", sender);
        };
        button->OnClick = [this](TComponent* sender) { Raised("OnClick", sender); };
        button->OnMouseLeave = [this](TComponent* sender) { Raised("OnMouseLeave", sender); };
        SetOnMouseEnter();
        // Only counted, because the number of moves would make the exact journal comparisons
        // depend on how the pointer travels.
        button->OnMouseMove = [this](TComponent*, TShiftState, int, int) { ++moves; };
        pointer = std::make_unique<PointerDriver>(form);
        journal.clear();
    }

    void SetHoverColours() {
        // The condition depends on the template parameter, so for TAOLButton the branch is not
        // instantiated and the hover properties named in it need not exist there. SetOnMouseEnter
        // relies on the same rule.
        if constexpr (!std::is_same_v<Button, TAOLButton>) {
            button->SetColorOver(OverFace);
            button->SetColorDown(DownFace);
        }
    }
    void SetOnMouseEnter() {
        if constexpr (!std::is_same_v<Button, TAOLButton>) {
            button->OnMouseEnter = [this](TComponent* sender) { Raised("OnMouseEnter", sender); };
        }
    }

    void Note(const TDrawOp& op) {
        // One look consists of many steps, but just one fills the whole area inside the frame.
        // Taking only that fill gives one entry per look: on an 89 x 23 TAOLButton, 1,1,88,22
        // counts while the pressed shadow 1,1,88,2 does not.
        if (op.kind != TDrawOp::Kind::FillRect ||
            op.rect != Rect(1, 1, button->Width() - 1, button->Height() - 1)) {
            return;
        }
        const bool aol = std::is_same_v<Button, TAOLButton>;
        if (op.color == Face) {
            // TAOLButton fills its pressed look with the resting face colour, so a face fill
            // outside Paint means pressed there and leave for the hover buttons.
            journal.push_back(button->painting ? "resting look"
                              : aol            ? "pressed look"
                                               : "leave look");
        } else if (op.color == OverFace) {
            journal.push_back("hover look");
        } else if (op.color == DownFace) {
            journal.push_back("pressed look");
        }
    }
    void Raised(const std::string& event, TComponent* sender) {
        // Every journalled event must name the button itself as its sender.
        EXPECT_EQ(sender, button);
        journal.push_back(event);
    }

    QPoint Inside() const { return {10, 10}; }
    // In the button's coordinates, 10 below its bottom edge but still over the form: for a
    // TAOLButton 23 high, y is 33, which is 20 + 33 = 53 of the form's 80.
    QPoint Below() const { return {10, button->Height() + 10}; }
    void Enter() { pointer->MoveTo(*button, Inside()); }
    void Away() { pointer->Away(); }

    Journal journal; // outlives the pointer, which leaves the form last
    int moves = 0;
    TForm form;
    PaintAware<Button>* button;
    // Declared after the form, so it is destroyed first, while the form it was given still exists.
    std::unique_ptr<PointerDriver> pointer;
};

// TEncartaButton and TSelButton share their interaction model.
template <class Button> using HoverButtonEvents = OnAForm<Button>;
using HoverButtons = testing::Types<TEncartaButton, TSelButton>;
// Each test below runs once per listed type. The fixture is a dependent base there, so its members
// have to be reached through this->.
TYPED_TEST_SUITE(HoverButtonEvents, HoverButtons);

// A press raises OnMouseDown before drawing. A release draws the resting look, raises OnClick and
// then OnMouseUp, and ends on the hover look because the pointer is still inside.
TYPED_TEST(HoverButtonEvents, SingleClick) {
    this->Enter();
    this->pointer->Click(*this->button, this->Inside());
    this->Away();
    EXPECT_EQ(this->journal,
              (Journal{"hover look", "OnMouseEnter", "OnMouseDown", "pressed look", "resting look",
                       "OnClick", "OnMouseUp", "hover look", "leave look", "OnMouseLeave"}));
}

// Moving off draws the leave look although the button is still held. The release outside then
// raises OnMouseUp alone, with no click and no further look.
TYPED_TEST(HoverButtonEvents, PressMoveOffRelease) {
    this->Enter();
    this->pointer->Press(*this->button, this->Inside());
    this->pointer->MoveTo(*this->button, this->Below());
    this->pointer->Release(*this->button, this->Below());
    EXPECT_EQ(this->journal, (Journal{"hover look", "OnMouseEnter", "OnMouseDown", "pressed look",
                                      "leave look", "OnMouseLeave", "OnMouseUp"}));
}

// Returning while held shows the hover look, not the pressed one, yet the release still counts as
// a click.
TYPED_TEST(HoverButtonEvents, PressMoveOffAndBackRelease) {
    this->Enter();
    this->pointer->Press(*this->button, this->Inside());
    this->pointer->MoveTo(*this->button, this->Below());
    this->pointer->MoveTo(*this->button, this->Inside());
    this->pointer->Release(*this->button, this->Inside());
    EXPECT_EQ(this->journal, (Journal{"hover look", "OnMouseEnter", "OnMouseDown", "pressed look",
                                      "leave look", "OnMouseLeave", "hover look", "OnMouseEnter",
                                      "resting look", "OnClick", "OnMouseUp", "hover look"}));
}

// The second press looks like the first, but its release raises no OnClick and skips the resting
// look that precedes a click.
TYPED_TEST(HoverButtonEvents, DoubleClick) {
    this->Enter();
    this->pointer->DoubleClick(*this->button, this->Inside());
    EXPECT_EQ(this->journal, (Journal{"hover look", "OnMouseEnter", "OnMouseDown", "pressed look",
                                      "resting look", "OnClick", "OnMouseUp", "hover look",
                                      "OnMouseDown", "pressed look", "OnMouseUp", "hover look"}));
}

TYPED_TEST(HoverButtonEvents, RightAndMiddleClicksChangeNothing) {
    this->Enter();
    this->pointer->Click(*this->button, this->Inside(), Qt::RightButton);
    this->pointer->Click(*this->button, this->Inside(), Qt::MiddleButton);
    EXPECT_EQ(this->journal, (Journal{"hover look", "OnMouseEnter"}));
}

TYPED_TEST(HoverButtonEvents, DisabledLooksTheSameButRaisesNothing) {
    this->button->SetEnabled(false);
    this->Enter();
    this->pointer->Click(*this->button, this->Inside());
    this->Away();
    EXPECT_EQ(this->journal, (Journal{"resting look", "leave look"}));
    // OnMouseMove is not in the journal, so the counter proves that the pointer did reach the
    // button; otherwise the missing events would prove nothing.
    EXPECT_GT(this->moves, 0);
}

TYPED_TEST(HoverButtonEvents, AnErrorInOnClickEndsTheRelease) {
    std::vector<std::string> errors;
    // The handler refers to the local list, so the previous one is put back before that list goes
    // out of scope, and before the checks.
    const TEventErrorHandler previous =
        SetEventErrorHandler([&](const std::exception& error) { errors.push_back(error.what()); });
    // Replaces the fixture's handler, so the entry is written here before the throw.
    this->button->OnClick = [this](TComponent*) {
        this->journal.push_back("OnClick");
        throw EPlatformError("Cannot open file x");
    };
    this->Enter();
    this->pointer->Click(*this->button, this->Inside());
    SetEventErrorHandler(previous);
    // Compared with SingleClick, OnMouseUp and the closing hover look are missing: the exception
    // leaves the release at OnClick and ends up in the error handler.
    EXPECT_EQ(this->journal, (Journal{"hover look", "OnMouseEnter", "OnMouseDown", "pressed look",
                                      "resting look", "OnClick"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Cannot open file x"}));
}

using AOLButtonEvents = OnAForm<TAOLButton>;

// Entering adds nothing, as there is no hover look. The release draws the resting look before
// OnClick and again after OnMouseUp; the third one belongs to leaving.
TEST_F(AOLButtonEvents, SingleClick) {
    Enter();
    pointer->Click(*button, Inside());
    Away();
    EXPECT_EQ(journal, (Journal{"OnMouseDown", "pressed look", "resting look", "OnClick",
                                "OnMouseUp", "resting look", "resting look", "OnMouseLeave"}));
}

TEST_F(AOLButtonEvents, PressMoveOffRelease) {
    pointer->Press(*button, Inside());
    pointer->MoveTo(*button, Below());
    // At y = 33 the release lies beyond the height of 23, so no resting look follows OnMouseUp.
    pointer->Release(*button, Below());
    EXPECT_EQ(journal, (Journal{"OnMouseDown", "pressed look", "resting look", "OnMouseLeave",
                                "OnMouseUp"}));
}

// Coming back does not bring the pressed look back, but it is a click.
TEST_F(AOLButtonEvents, PressMoveOffAndBackRelease) {
    pointer->Press(*button, Inside());
    pointer->MoveTo(*button, Below());
    pointer->MoveTo(*button, Inside());
    pointer->Release(*button, Inside());
    EXPECT_EQ(journal, (Journal{"OnMouseDown", "pressed look", "resting look", "OnMouseLeave",
                                "resting look", "OnClick", "OnMouseUp", "resting look"}));
}

// The second release draws the resting look only after OnMouseUp, and there is no second OnClick.
TEST_F(AOLButtonEvents, DoubleClick) {
    pointer->DoubleClick(*button, Inside());
    EXPECT_EQ(journal, (Journal{"OnMouseDown", "pressed look", "resting look", "OnClick",
                                "OnMouseUp", "resting look", "OnMouseDown", "pressed look",
                                "OnMouseUp", "resting look"}));
}

TEST_F(AOLButtonEvents, RightAndMiddleClicksChangeNothing) {
    pointer->Click(*button, Inside(), Qt::RightButton);
    pointer->Click(*button, Inside(), Qt::MiddleButton);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AOLButtonEvents, DisabledLooksTheSameButRaisesNothing) {
    button->SetEnabled(false);
    pointer->Click(*button, Inside());
    Away();
    EXPECT_EQ(journal, (Journal{"resting look", "resting look"}));
    // Shows that the pointer reached the disabled button, which the journal alone cannot tell.
    EXPECT_GT(moves, 0);
}

// A repaint from the platform while the button is held shows the resting look.
TEST_F(AOLButtonEvents, RepaintWhilePressedShowsTheRestingLook) {
    pointer->Press(*button, Inside());
    button->Invalidate();
    // Lets the requested repaint run before the release. It accounts for the first resting look;
    // the next one is drawn by the release itself.
    QCoreApplication::processEvents();
    pointer->Release(*button, Inside());
    EXPECT_EQ(journal, (Journal{"OnMouseDown", "pressed look", "resting look", "resting look",
                                "OnClick", "OnMouseUp", "resting look"}));
}

} // namespace
