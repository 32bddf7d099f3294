// TAOLButton: its raised and pressed edges in pixels, the steps of each look,
// where a release still repaints, and what each property write does.
#include "ButtonComps/AOLButton.h"
#include "ButtonHarness.h"
#include "PixelPicture.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Checks TAOLButton by calling its handlers and setters directly and reading back what was drawn,
// either as the pixels of a tiny button or as the steps kept by a recording surface. The pixel
// tests show what remains once later steps have covered earlier ones; the step tests show order,
// coordinates and colours. Several property writes draw at once, so a record is cleared before the
// action under test. The last tests cover defaults, parenting and writes that cannot draw.
constexpr TColor Red = 0x0000FF;

// An 8 x 6 button with an empty caption: c face, r light edge, k black.
class AOLPixels : public testing::Test {
protected:
    AOLPixels() : b(new Exposed<TAOLButton>(&form)) {
        b->SetBounds(0, 0, 8, 6);
        // Getting a parent sets the caption to "AoL", so it can only be emptied after
        // construction; any text would disturb the picture.
        b->SetCaption("");
        b->SetColor(0x101010);
        b->SetRaiseColor(0x202020);
    }
    Lines Pixels() const {
        return PixelPicture(ControlImage(*b), {{0x101010, 'c'}, {0x202020, 'r'}, {clBlack, 'k'}});
    }
    TForm form;
    // Owned by the form, so the fixture never deletes it.
    Exposed<TAOLButton>* b;
};

// The dark edges, handed over right-to-left, take column W-2 and row H-2,
// also the top edge's last column and one pixel of the left edge.
TEST_F(AOLPixels, RestingLookIsRaised) {
    // On 8 x 6 the light edges fill columns 1-2 and rows 1-2, then the dark ones take columns 6-7
    // and rows 4-5. Row 3 keeps three face pixels, and row 4 keeps one r at column 1 because the
    // bottom edge starts at column 2.
    b->Paint();
    EXPECT_EQ(Pixels(),
              (Lines{"kkkkkkkk", "krrrrrkk", "krrrrrkk", "krrccckk", "krkkkkkk", "kkkkkkkk"}));
}

TEST_F(AOLPixels, PressedLookHasOnlyTheTopShadow) {
    b->MouseDown(mbLeft, {ssLeft}, 3, 3);
    // Row 1 is the shadow; the other black pixels are the frame.
    EXPECT_EQ(Pixels(),
              (Lines{"kkkkkkkk", "kkkkkkkk", "kcccccck", "kcccccck", "kcccccck", "kkkkkkkk"}));
}

class AOLSteps : public testing::Test {
protected:
    AOLSteps() {
        b.SetColor(0x111111);
        b.SetRaiseColor(0x222222);
        b.Font().SetColor(0x666666);
        b.SetCaption("Ok"); // 12 x 13 on the recording surface
    }
    // Clears first, so the result holds the steps of this action alone; they stay in the surface
    // for further checks.
    Lines Draw(const std::function<void()>& action) {
        r.surface->Clear();
        action();
        return r.surface->Describe();
    }
    // Must stay declared before b, which is bound through it.
    Recorded<TAOLButton> r;
    Exposed<TAOLButton>& b = *r.button;
};

// At the default 89 x 23.
TEST_F(AOLSteps, RestingAndPressedLooks) {
    // The 12 x 13 caption is centred: (89 - 12) / 2 gives 38 and (23 - 13) / 2 gives 5. The
    // pressed look shifts it by 2 both ways, to 40,7.
    EXPECT_EQ(Draw([&] { b.Paint(); }),
              (Lines{"FillRect 1,1,88,22 $00111111", "FillRect 1,1,3,22 $00222222",
                     "FillRect 1,1,88,3 $00222222", "FillRect 87,1,89,22 $00000000",
                     "FillRect 2,21,89,23 $00000000", "TextOut 38,5 'Ok' $00666666 on $00111111",
                     "FrameRect 0,0,89,23 $00000000"}));
    EXPECT_EQ(Draw([&] { b.MouseDown(mbLeft, {ssLeft}, 5, 5); }),
              (Lines{"FillRect 1,1,88,22 $00111111", "FillRect 1,1,88,2 $00000000",
                     "TextOut 40,7 'Ok' $00666666 on $00111111", "FrameRect 0,0,89,23 $00000000"}));
    // Ops still holds the pressed look, whose third step is the text.
    EXPECT_EQ(r.surface->Ops[2].fontName, "Arial");
    EXPECT_TRUE(r.surface->Ops[2].fontBold);
}

TEST_F(AOLSteps, PressedLookUsesTheMeasureTakenBeforeOnMouseDown) {
    b.OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) {
        b.SetCaption("Annuler");
    };
    const Lines drawn = Draw([&] { b.MouseDown(mbLeft, {ssLeft}, 5, 5); });
    // Seven steps of the resting look drawn by SetCaption in the handler, then four of the pressed
    // look; the texts are at 5 and 7 + 2 = 9.
    ASSERT_EQ(drawn.size(), 11u);
    EXPECT_EQ(drawn[5], "TextOut 23,5 'Annuler' $00666666 on $00111111");
    // Still placed for the 12 wide "Ok": 38 + 2. The new caption's own measure would give 23 + 2 =
    // 25.
    EXPECT_EQ(drawn[9], "TextOut 40,7 'Annuler' $00666666 on $00111111");
}

struct ReleaseCase {
    const char* name;
    int x, y;
    bool repaints;
    // GoogleTest finds this by argument type and prints the name instead of the raw bytes.
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class AOLRelease : public testing::TestWithParam<ReleaseCase> {};

// 0 < x <= W and 0 < y <= H: one off at both ends.
TEST_P(AOLRelease, RepaintsOnlyInsideItsOwnTest) {
    Recorded<TAOLButton> r;
    r.surface->Clear();
    // No press comes first, so the repaint depends on the position alone.
    r.button->MouseUp(mbLeft, {}, GetParam().x, GetParam().y);
    EXPECT_EQ(!r.surface->Ops.empty(), GetParam().repaints);
}

INSTANTIATE_TEST_SUITE_P(Points, AOLRelease,
                         testing::Values(ReleaseCase{"Inside", 40, 10, true},
                                         ReleaseCase{"LeftEdge", 0, 10, false},
                                         ReleaseCase{"TopEdge", 40, 0, false},
                                         ReleaseCase{"OneTopLeft", 1, 1, true},
                                         ReleaseCase{"OnePastBottomRight", 89, 23, true},
                                         ReleaseCase{"TwoPastRight", 90, 10, false},
                                         ReleaseCase{"TwoPastBottom", 40, 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AOLButton, DefaultsAndTheCaptionGivenOnParenting) {
    TForm form;
    TAOLButton b;
    EXPECT_EQ(b.Width(), 89);
    EXPECT_EQ(b.Height(), 23);
    EXPECT_EQ(b.Caption(), "");
    EXPECT_EQ(b.Color(), RGBToColor(52, 105, 165));
    EXPECT_EQ(b.RaiseColor(), RGBToColor(138, 162, 215));
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.ShowHint());
    EXPECT_FALSE(b.ParentShowHint());
    EXPECT_EQ(b.Font().Name(), "Arial");
    EXPECT_EQ(b.Font().Color(), clWhite);
    EXPECT_EQ(b.Font().Size(), 8);
    EXPECT_EQ(b.Font().Style(), TFontStyles{fsBold});

    // Each call with a parent resets the caption, even for the parent it already has; clearing the
    // parent leaves it alone.
    b.SetParent(&form);
    EXPECT_EQ(b.Caption(), "AoL");
    b.SetCaption("Ok");
    b.SetParent(&form);
    EXPECT_EQ(b.Caption(), "AoL");
    b.SetCaption("Ok");
    b.SetParent(nullptr);
    EXPECT_EQ(b.Caption(), "Ok");
}

TEST(AOLButton, DrawingWritesDrawAtOnceOthersOnlyStore) {
    Recorded<TAOLButton> r;
    // No events are processed between write and check, so only drawing done inside the setter
    // counts.
    const auto draws = [&](const std::function<void(TAOLButton&)>& write) {
        r.surface->Clear();
        write(*r.button);
        return !r.surface->Ops.empty();
    };
    EXPECT_TRUE(draws([](TAOLButton& b) { b.SetCaption(b.Caption()); }));
    EXPECT_TRUE(draws([](TAOLButton& b) { b.SetColor(b.Color()); }));
    EXPECT_TRUE(draws([](TAOLButton& b) { b.SetRaiseColor(b.RaiseColor()); }));
    EXPECT_FALSE(draws([](TAOLButton& b) { b.SetEnabled(true); }));
    EXPECT_FALSE(draws([](TAOLButton& b) { b.Font().SetColor(Red); }));
}

TEST(AOLButton, DrawingWritesWithoutAParentStoreThenFail) {
    TAOLButton b;
    b.Name = "AOLButton1";
    try {
        b.SetRaiseColor(Red);
        FAIL() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_STREQ(error.what(), "Control 'AOLButton1' has no parent window");
    }
    // The value is stored before the drawing fails, so the exception does not undo the write.
    EXPECT_EQ(b.RaiseColor(), Red);
    EXPECT_THROW(b.SetCaption("Ok"), EPlatformError);
    EXPECT_EQ(b.Caption(), "Ok");
    EXPECT_THROW(b.SetColor(Red), EPlatformError);
}

} // namespace
