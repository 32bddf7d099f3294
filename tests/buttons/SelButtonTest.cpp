// TSelButton: caption placement by alignment, the steps of each look, the
// nested outlines in pixels, and what each property write does.
#include "ButtonComps/SelButton.h"
#include "ButtonHarness.h"
#include "PixelPicture.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// A TColor keeps red in its low byte, so 0x0000FF is pure red and not blue.
constexpr TColor Red = 0x0000FF;

// PrintTo is a friend defined inside the struct, so googletest finds it through the argument's
// type and prints the case name in place of the raw bytes.
struct AlignmentCase {
    const char* name;
    TAlignment alignment;
    int captionWidth;
    Look look;
    TPoint expected;
    friend void PrintTo(const AlignmentCase& c, std::ostream* os) { *os << c.name; }
};

class SelPlacement : public testing::TestWithParam<AlignmentCase> {};

// At the default 105 x 20, the caption 14 high.
TEST_P(SelPlacement, PutsTheCaption) {
    const AlignmentCase& c = GetParam();
    Recorded<TSelButton> r;
    // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
    // and the "e" of "er" is one. The extent is given for this exact text, so SetCaption below
    // repeats it.
    r.surface->SetTextExtent("Tout effa\xE7"
                             "er",
                             {c.captionWidth, 14});
    r.button->SetCaption("Tout effa\xE7"
                         "er");
    r.button->SetAlignment(c.alignment);
    // SetCaption and SetAlignment have already drawn. Without this, their TextOut steps would be
    // counted with the one from DrawLook, and the size check below would fail.
    r.surface->Clear();

    DrawLook(*r.button, c.look);

    const auto texts = OpsOfKind(*r.surface, TDrawOp::Kind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->at, c.expected);
}

// Left starts at 5. Right ends 6 pixels short of the edge: 105 - 60 - 6 = 39, and a 120 wide
// caption gives -21, so nothing clamps it to the button. Center halves the rest and drops the
// fraction: 45 / 2 and 44 / 2 both give 22, and (105 - 121) / 2 gives -8. Vertically (20 - 14) / 2
// = 3. Pressed adds one pixel down and one across, and only right alignment goes left.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SelPlacement,
    testing::Values(
        AlignmentCase{"LeftResting", taLeftJustify, 60, Look::Resting, {5, 3}},
        AlignmentCase{"LeftHover", taLeftJustify, 60, Look::Hover, {5, 3}},
        AlignmentCase{"LeftLeave", taLeftJustify, 60, Look::Leave, {5, 3}},
        AlignmentCase{"LeftPressed", taLeftJustify, 60, Look::Pressed, {6, 4}},
        AlignmentCase{"RightResting", taRightJustify, 60, Look::Resting, {39, 3}},
        AlignmentCase{"RightHover", taRightJustify, 60, Look::Hover, {39, 3}},
        // One pixel left, not right.
        AlignmentCase{"RightPressed", taRightJustify, 60, Look::Pressed, {38, 4}},
        AlignmentCase{"CenterResting", taCenter, 60, Look::Resting, {22, 3}},
        AlignmentCase{"CenterPressed", taCenter, 60, Look::Pressed, {23, 4}},
        AlignmentCase{"CenterOddWidth", taCenter, 61, Look::Resting, {22, 3}},
        AlignmentCase{"RightWiderThanTheButton", taRightJustify, 120, Look::Resting, {-21, 3}},
        AlignmentCase{"CenterWiderThanTheButton", taCenter, 121, Look::Resting, {-8, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

class SelSteps : public HoverSteps<TSelButton> {
protected:
    // A width of 2 makes the nesting visible in the steps: the second frame lies one pixel inside
    // the first, on the outermost pixels of the face.
    SelSteps() { b.SetBorderWidth(2); } // two outlines
};

// Whole lists are compared, so an extra step, a missing one or a changed order fails. The face has
// to come first, since the inner outline covers its edge.
TEST_F(SelSteps, EachLookIsFaceCaptionOutlinesWithNoBevel) {
    EXPECT_EQ(
        Draw(Look::Resting),
        (Lines{"FillRect 1,1,104,19 $00111111", "TextOut 5,4 'Caption' $00666666 on $00111111",
               "FrameRect 0,0,105,20 $00444444", "FrameRect 1,1,104,19 $00444444"}));
    EXPECT_EQ(
        Draw(Look::Hover),
        (Lines{"FillRect 1,1,104,19 $00222222", "TextOut 5,4 'Caption' $00555555 on $00222222",
               "FrameRect 0,0,105,20 $00444444", "FrameRect 1,1,104,19 $00444444"}));
    // Pressed has a face colour of its own but shares the caption colour of Hover, and its caption
    // moves from 5,4 to 6,5.
    EXPECT_EQ(
        Draw(Look::Pressed),
        (Lines{"FillRect 1,1,104,19 $00333333", "TextOut 6,5 'Caption' $00555555 on $00333333",
               "FrameRect 0,0,105,20 $00444444", "FrameRect 1,1,104,19 $00444444"}));
    // Leave must give the same steps as Resting, so no trace of the hover colours stays behind.
    EXPECT_EQ(
        Draw(Look::Leave),
        (Lines{"FillRect 1,1,104,19 $00111111", "TextOut 5,4 'Caption' $00666666 on $00111111",
               "FrameRect 0,0,105,20 $00444444", "FrameRect 1,1,104,19 $00444444"}));
}

TEST_F(SelSteps, EmptyCaptionIsStillDrawn) {
    // Cleared before the write and not after it, because the drawing made by SetCaption itself is
    // what gets counted.
    r.surface->Clear();
    b.SetCaption("");
    EXPECT_EQ(OpsOfKind(*r.surface, TDrawOp::Kind::TextOut).size(), 1u);
}

// The name becomes the caption when the button is given a parent, and not when Name is assigned.
// The steps below depend on that order.
TEST(SelButton, DefaultsAndTheNameAsCaptionOnParenting) {
    TForm form;
    TSelButton b;
    EXPECT_EQ(b.Width(), 105);
    EXPECT_EQ(b.Height(), 20);
    EXPECT_EQ(b.Caption(), "");
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.ColorBorder(), clGray);
    EXPECT_EQ(b.ColorOverCaption(), clBlack);
    EXPECT_EQ(b.ColorOver(), RGBToColor(132, 185, 164));
    EXPECT_EQ(b.ColorDown(), 10795396);
    EXPECT_EQ(b.Alignment(), taLeftJustify);
    EXPECT_EQ(b.BorderWidth(), 1);
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.ShowHint());
    EXPECT_FALSE(b.ParentShowHint());
    EXPECT_EQ(b.Font().Name(), "Arial");
    EXPECT_EQ(b.Font().Color(), clGray);
    EXPECT_EQ(b.Font().Size(), 8);

    b.SetParent(&form); // no name yet
    EXPECT_EQ(b.Caption(), "");
    b.Name = "SelButton1";
    // Setting the same parent again is not skipped: this second call is the one that picks up the
    // name.
    b.SetParent(&form);
    EXPECT_EQ(b.Caption(), "SelButton1");
    // The caption is a copy taken at that moment, so neither a later rename nor the loss of the
    // parent changes it.
    b.Name = "Renamed";
    EXPECT_EQ(b.Caption(), "SelButton1");
    b.SetParent(nullptr);
    EXPECT_EQ(b.Caption(), "SelButton1");
}

TEST(SelButton, DrawingWritesDrawAtOnceOthersOnlyStore) {
    Recorded<TSelButton> r;
    // Tells whether one write drew anything. Clearing first keeps the steps of an earlier write
    // from counting for this one.
    const auto draws = [&](const std::function<void(TSelButton&)>& write) {
        r.surface->Clear();
        write(*r.button);
        return !r.surface->Ops.empty();
    };
    // Writing back the value already held still draws, so the setters must not return early when
    // nothing changes.
    EXPECT_TRUE(draws([](TSelButton& b) { b.SetCaption(b.Caption()); }));
    EXPECT_TRUE(draws([](TSelButton& b) { b.SetColor(b.Color()); }));
    EXPECT_TRUE(draws([](TSelButton& b) { b.SetColorBorder(b.ColorBorder()); }));
    EXPECT_TRUE(draws([](TSelButton& b) { b.SetAlignment(taCenter); }));
    EXPECT_TRUE(draws([](TSelButton& b) { b.SetBorderWidth(1); }));
    // From here on the writes only store. The new value shows at the next drawing, whatever causes
    // it.
    EXPECT_FALSE(draws([](TSelButton& b) { b.SetEnabled(false); }));
    EXPECT_FALSE(draws([](TSelButton& b) { b.SetColorOver(Red); }));
    EXPECT_FALSE(draws([](TSelButton& b) { b.SetColorDown(Red); }));
    EXPECT_FALSE(draws([](TSelButton& b) { b.SetColorOverCaption(Red); }));
    EXPECT_FALSE(draws([](TSelButton& b) { b.Font().SetColor(Red); }));
}

TEST(SelButton, DrawingWritesWithoutAParentStoreThenFail) {
    TSelButton b;
    b.Name = "SelButton1";
    // Caught by hand because the message is checked too, with the control's name in it. FAIL
    // leaves the test if nothing is thrown.
    try {
        b.SetBorderWidth(3);
        FAIL() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_STREQ(error.what(), "Control 'SelButton1' has no parent window");
    }
    // The value is stored before the drawing throws, so the caller sees an error and the property
    // has changed all the same.
    EXPECT_EQ(b.BorderWidth(), 3);
    EXPECT_THROW(b.SetCaption("x"), EPlatformError);
    EXPECT_EQ(b.Caption(), "x");
    EXPECT_THROW(b.SetColor(Red), EPlatformError);
    EXPECT_THROW(b.SetColorBorder(Red), EPlatformError);
    EXPECT_THROW(b.SetAlignment(taCenter), EPlatformError);
    EXPECT_EQ(b.Alignment(), taCenter);
}

struct OutlineCase {
    const char* name;
    int borderWidth;
    Lines expected;
    friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
};

class SelOutline : public testing::TestWithParam<OutlineCase> {};

// An 8 x 6 button with an empty caption: f face, b outline, ' ' never drawn.
TEST_P(SelOutline, NestsInwardOverTheFace) {
    TForm form;
    auto* b = new TSelButton(&form);
    // These writes draw at once, so the button needs its parent by now; without one SetBorderWidth
    // would throw.
    b->SetBounds(0, 0, 8, 6);
    b->SetBorderWidth(GetParam().borderWidth);
    b->SetCaption("");
    b->SetColor(0x101010);
    b->SetColorBorder(0x404040);
    // The finished pixels are compared, not the steps, so what counts is which colour ends up on
    // top where face and outline overlap.
    EXPECT_EQ(PixelPicture(ControlImage(*b), {{0x101010, 'f'}, {0x404040, 'b'}}),
              GetParam().expected);
}

// The face fills 1,1 to 7,5, which is 6 x 4 pixels, whatever the border width. One outline lies
// just around it; the second covers its outer ring and leaves 4 x 2. A negative width draws no
// outline, like 0.
INSTANTIATE_TEST_SUITE_P(
    BorderWidths, SelOutline,
    testing::Values(
        // The margin around the face is never drawn: what lies beneath shows.
        OutlineCase{
            "None", 0, {"        ", " ffffff ", " ffffff ", " ffffff ", " ffffff ", "        "}},
        OutlineCase{"Negative",
                    -1,
                    {"        ", " ffffff ", " ffffff ", " ffffff ", " ffffff ", "        "}},
        OutlineCase{
            "One", 1, {"bbbbbbbb", "bffffffb", "bffffffb", "bffffffb", "bffffffb", "bbbbbbbb"}},
        OutlineCase{
            "Two", 2, {"bbbbbbbb", "bbbbbbbb", "bbffffbb", "bbffffbb", "bbbbbbbb", "bbbbbbbb"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
