// TEncartaButton: where its looks put caption and glyph, the steps of each
// look, the bevel pixels, and what each property write does.
#include "ButtonComps/EncartaButton.h"
#include "ButtonHarness.h"
#include "PixelPicture.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// Checks TEncartaButton from four sides: where caption and glyph land, the exact steps of each
// look, the resulting pixels, and which property writes draw at once. Most tests call the handlers
// directly and read a recording surface, clearing it first because setting up the button already
// draws. Text colour and font live on the surface and carry over from one look to the next, so
// several tests draw one look merely to prepare another. One test shows the form and processes
// events, to see the repaints that come later.
constexpr TColor Magenta = 0xFF00FF;
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;

struct PlacementCase {
    const char* name;
    // The size the surface is told to report for the caption, so the cases do not depend on real
    // font metrics.
    TSize caption;
    int glyphSide; // 0: no glyph
    bool showCaption;
    Look look;
    // Empty means that no text may be drawn at all; glyphInto works the same way for the glyph.
    std::optional<TPoint> captionAt;
    std::optional<TRect> glyphInto;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class EncartaPlacement : public testing::TestWithParam<PlacementCase> {};

// At the default 86 x 22.
TEST_P(EncartaPlacement, PutsCaptionAndGlyph) {
    const PlacementCase& c = GetParam();
    Recorded<TEncartaButton> r;
    // Set before the caption, because SetCaption draws at once and would otherwise do so with
    // another measure.
    r.surface->SetTextExtent("Ajouter", c.caption);
    r.button->SetCaption("Ajouter");
    r.button->SetShowCaption(c.showCaption);
    if (c.glyphSide > 0) {
        // This bitmap is gone before the look is drawn, so the glyph cases rely on the button
        // keeping a picture of its own.
        TBitmap picture;
        picture.SetSize(c.glyphSide, c.glyphSide);
        r.button->SetGlyph(&picture);
    }
    // The writes above have already drawn resting looks; their text and glyph steps would break
    // the counts of one below.
    r.surface->Clear();

    DrawLook(*r.button, c.look);

    // The pointers refer to the surface's own list and hold only until it is cleared or grows.
    const auto texts = OpsOfKind(*r.surface, TDrawOp::Kind::TextOut);
    const auto glyphs = OpsOfKind(*r.surface, TDrawOp::Kind::BrushCopy);
    if (c.captionAt) {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->at, *c.captionAt);
    } else {
        EXPECT_TRUE(texts.empty());
    }
    if (c.glyphInto) {
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0]->rect, *c.glyphInto);
        // The whole glyph is the source, even where the target rectangle is wider.
        EXPECT_EQ(glyphs[0]->source, Rect(0, 0, c.glyphSide, c.glyphSide));
        if (c.captionAt) {
            // Both pointers lead into the same vector, so the lower address is the earlier step.
            EXPECT_LT(glyphs[0], texts[0]) << "the glyph goes first";
        }
    } else {
        EXPECT_TRUE(glyphs.empty());
    }
}

// The centre is 43,11. A caption of 38 x 14 starts at 43 - 19 = 24 and 11 - 7 = 4, and pressing
// adds 1 to both. With a 16 pixel glyph the glyph ends at 43 - 11 = 32 and the caption starts 4
// further on, at 36; the glyph starts at 43 - 27 - 1 = 15, so it is 17 wide. Alone it keeps its
// 16, from 35 to 51. A caption 101 wide starts at 43 - 50 = -7, left of the button.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EncartaPlacement,
    testing::Values(
        PlacementCase{"CaptionResting", {38, 14}, 0, true, Look::Resting, TPoint{24, 4}, {}},
        PlacementCase{"CaptionLeave", {38, 14}, 0, true, Look::Leave, TPoint{24, 4}, {}},
        PlacementCase{"CaptionHover", {38, 14}, 0, true, Look::Hover, TPoint{24, 4}, {}},
        PlacementCase{"CaptionPressed", {38, 14}, 0, true, Look::Pressed, TPoint{25, 5}, {}},
        PlacementCase{"GlyphAndCaptionResting",
                      {38, 14},
                      16,
                      true,
                      Look::Resting,
                      TPoint{36, 4},
                      Rect(15, 3, 32, 19)},
        PlacementCase{"GlyphAndCaptionHover",
                      {38, 14},
                      16,
                      true,
                      Look::Hover,
                      TPoint{36, 4},
                      Rect(15, 3, 32, 19)},
        PlacementCase{"GlyphAndCaptionPressed",
                      {38, 14},
                      16,
                      true,
                      Look::Pressed,
                      TPoint{37, 5},
                      Rect(16, 4, 33, 20)},
        // (16 - 39) div 2 is -11, truncated toward zero; (16 + 39) div 2 is 27.
        PlacementCase{"GlyphAndOddCaption",
                      {39, 14},
                      16,
                      true,
                      Look::Resting,
                      TPoint{36, 4},
                      Rect(15, 3, 32, 19)},
        PlacementCase{
            "GlyphAloneResting", {38, 14}, 16, false, Look::Resting, {}, Rect(35, 3, 51, 19)},
        PlacementCase{
            "GlyphAlonePressed", {38, 14}, 16, false, Look::Pressed, {}, Rect(36, 4, 52, 20)},
        PlacementCase{"NoContentHover", {38, 14}, 0, false, Look::Hover, {}, {}},
        PlacementCase{"WiderThanTheButton", {101, 14}, 0, true, Look::Resting, TPoint{-7, 4}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

using EncartaSteps = HoverSteps<TEncartaButton>;

// With a 42 x 13 caption the halves are taken separately: 43 - 21 = 22 and 11 - 6 = 5. Halving the
// difference of the heights, 22 - 13, would give 4 instead.
TEST_F(EncartaSteps, RestingLookIsFaceContentOutline) {
    EXPECT_EQ(Draw(Look::Resting), (Lines{"FillRect 1,1,85,21 $00111111",
                                          "TextOut 22,5 'Caption' $00666666 on $00111111",
                                          "FrameRect 0,0,86,22 $00444444"}));
    EXPECT_EQ(r.surface->Ops[1].fontName, "Arial");
}

// The bevel comes after the outline and runs along the same border pixels, so it replaces the
// outline on screen.
TEST_F(EncartaSteps, HoverLookAddsTheRaisedBevel) {
    EXPECT_EQ(
        Draw(Look::Hover),
        (Lines{"FillRect 1,1,85,21 $00222222", "TextOut 22,5 'Caption' $00555555 on $00222222",
               "FrameRect 0,0,86,22 $00444444", "Polyline 0,20 0,0 $00EDF4F8",
               "Polyline 0,0 85,0 $00EDF4F8", "Polyline 85,0 85,22 $004F4F4F",
               "Polyline 86,21 -1,21 $004F4F4F"}));
}

TEST_F(EncartaSteps, PressedLookMovesTheContentAndSinksTheBevel) {
    // Sets the surface's text colour to the hover caption colour, which the pressed look then
    // reuses; after a resting look the text would be $00666666.
    DrawLook(b, Look::Hover);
    EXPECT_EQ(
        Draw(Look::Pressed),
        (Lines{"FillRect 1,1,85,21 $00333333", "TextOut 23,6 'Caption' $00555555 on $00333333",
               "FrameRect 0,0,86,22 $00444444", "Polyline 85,0 85,22 $00EDF4F8",
               "Polyline 86,21 -1,21 $00EDF4F8", "Polyline 0,20 0,0 $004F4F4F",
               "Polyline 0,0 85,0 $004F4F4F"}));
}

TEST_F(EncartaSteps, LeaveLookIsTheRestingLookWithTheSurfaceFontKept) {
    b.Font().SetName("Times New Roman"); // not copied until the next Paint
    DrawLook(b, Look::Hover);
    // Neither the hover nor the leave look goes through Paint, so the text colour returns to the
    // resting one while the font name stays as it was.
    EXPECT_EQ(Draw(Look::Leave), (Lines{"FillRect 1,1,85,21 $00111111",
                                        "TextOut 22,5 'Caption' $00666666 on $00111111",
                                        "FrameRect 0,0,86,22 $00444444"}));
    EXPECT_EQ(r.surface->Ops[1].fontName, "Arial");
}

// The pressed look draws in whatever text colour the last look set.
TEST_F(EncartaSteps, PressedCaptionColourCarriesOver) {
    // Only the text colour it leaves on the surface matters; Draw clears the steps themselves.
    DrawLook(b, Look::Resting);
    Draw(Look::Pressed);
    EXPECT_EQ(OpsOfKind(*r.surface, TDrawOp::Kind::TextOut)[0]->color, 0x666666);
    DrawLook(b, Look::Hover);
    Draw(Look::Pressed);
    EXPECT_EQ(OpsOfKind(*r.surface, TDrawOp::Kind::TextOut)[0]->color, 0x555555);
}

TEST_F(EncartaSteps, GlyphSeeThroughColourIsItsTopLeftPixelReadAnew) {
    TBitmap picture;
    picture.SetSize(16, 16);
    picture.Canvas().SetPixels(0, 0, Magenta);
    b.SetGlyph(&picture);
    Draw(Look::Hover);
    // Has to be examined before the next Draw, which clears the steps these pointers refer to.
    const auto first = OpsOfKind(*r.surface, TDrawOp::Kind::BrushCopy);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->color, Magenta);
    // The face of the look being drawn stands behind the see-through pixels, here the hover face.
    EXPECT_EQ(first[0]->background, 0x222222);

    // Changes the button's own glyph without another SetGlyph; a colour remembered from the time
    // of the write would still be magenta.
    b.Glyph().Canvas().SetPixels(0, 0, Green);
    Draw(Look::Resting);
    EXPECT_EQ(OpsOfKind(*r.surface, TDrawOp::Kind::BrushCopy)[0]->color, Green);
}

// The caption is measured before OnMouseDown: a handler that changes it
// draws the resting look with the new caption, then the pressed look places
// the new caption by the old one's size.
TEST_F(EncartaSteps, PressedLookUsesTheMeasureTakenBeforeOnMouseDown) {
    b.OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) {
        b.SetCaption("Much longer");
    };
    const Lines drawn = Draw(Look::Pressed);
    // Three steps of the resting look drawn by SetCaption, then seven of the pressed look, so the
    // texts are at 1 and 3 + 1 = 4.
    ASSERT_EQ(drawn.size(), 10u);
    // The new caption is 66 wide, so it starts at 43 - 33 = 10.
    EXPECT_EQ(drawn[1], "TextOut 10,5 'Much longer' $00666666 on $00111111");
    // Placed for the old caption, 22 + 1 and 5 + 1; its own width would give 11. The colour is the
    // one the resting look has just set.
    EXPECT_EQ(drawn[4], "TextOut 23,6 'Much longer' $00666666 on $00333333");
}

TEST(EncartaButton, DefaultsAndTheCaptionGivenOnParenting) {
    TForm form;
    TEncartaButton b;
    EXPECT_EQ(b.Width(), 86);
    EXPECT_EQ(b.Height(), 22);
    EXPECT_EQ(b.Caption(), "");
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.ColorBorder(), RGBToColor(153, 143, 130));
    EXPECT_EQ(b.ColorOverCaption(), clBlack);
    EXPECT_EQ(b.ColorOver(), RGBToColor(216, 190, 10));
    EXPECT_EQ(b.ColorDown(), 704216);
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.ShowCaption());
    EXPECT_TRUE(b.Glyph().Empty());
    EXPECT_TRUE(b.ShowHint());
    EXPECT_FALSE(b.ParentShowHint());
    EXPECT_EQ(b.Font().Name(), "Arial");
    EXPECT_EQ(b.Font().Color(), clBlack);
    EXPECT_EQ(b.Font().Size(), 8);
    // A click on the button must not take the keyboard focus from another control.
    EXPECT_EQ(WidgetOf(b)->focusPolicy(), Qt::NoFocus);

    b.SetParent(&form);
    EXPECT_EQ(b.Caption(), "Encarta");
    b.SetCaption("Ajouter");
    // Any call with a parent gives the default caption back, so a caption has to be written after
    // parenting. Clearing the parent keeps the caption.
    b.SetParent(&form); // again, the same parent
    EXPECT_EQ(b.Caption(), "Encarta");
    b.SetCaption("Ajouter");
    b.SetParent(nullptr);
    EXPECT_EQ(b.Caption(), "Ajouter");

    // The constructor that takes a form parents the button right away, hence the caption. Declared
    // last, this button is destroyed before the form.
    TEncartaButton attached(&form);
    EXPECT_EQ(attached.Caption(), "Encarta");
}

struct WriteCase {
    const char* name;
    std::function<void(TEncartaButton&)> write;
    // Whether the setter itself draws; a repaint that comes later does not count.
    bool drawsAtOnce;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class EncartaWrites : public testing::TestWithParam<WriteCase> {};

// Also when the value does not change.
TEST_P(EncartaWrites, DrawTheRestingLookAtOnceOrOnlyStore) {
    Recorded<TEncartaButton> r;
    r.surface->Clear();
    GetParam().write(*r.button);
    if (GetParam().drawsAtOnce) {
        ASSERT_FALSE(r.surface->Ops.empty());
        // No case changes the face from its default, clBtnFace, so every immediate drawing opens
        // with this same fill.
        EXPECT_EQ(r.surface->Ops.front().Describe(), "FillRect 1,1,85,21 $FF00000F");
    } else {
        EXPECT_TRUE(r.surface->Ops.empty());
    }
}

// Caption, Color and ShowCaption write back the value they already have, which must still draw.
// The hover and pressed colours are not part of the resting look and are only stored.
INSTANTIATE_TEST_SUITE_P(
    Properties, EncartaWrites,
    testing::Values(
        WriteCase{"Caption", [](TEncartaButton& b) { b.SetCaption(b.Caption()); }, true},
        WriteCase{"Color", [](TEncartaButton& b) { b.SetColor(b.Color()); }, true},
        WriteCase{"ColorBorder", [](TEncartaButton& b) { b.SetColorBorder(Red); }, true},
        WriteCase{"ShowCaption", [](TEncartaButton& b) { b.SetShowCaption(true); }, true},
        WriteCase{"Enabled", [](TEncartaButton& b) { b.SetEnabled(false); }, false},
        WriteCase{"ColorOver", [](TEncartaButton& b) { b.SetColorOver(Red); }, false},
        WriteCase{"ColorDown", [](TEncartaButton& b) { b.SetColorDown(Red); }, false},
        WriteCase{"ColorOverCaption", [](TEncartaButton& b) { b.SetColorOverCaption(Red); }, false},
        WriteCase{"Glyph", [](TEncartaButton& b) { b.SetGlyph(nullptr); }, false},
        WriteCase{"Font", [](TEncartaButton& b) { b.Font().SetColor(Red); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncartaButton, DrawingWritesWithoutAParentStoreThenFail) {
    TEncartaButton b;
    b.Name = "EncartaButton1";
    try {
        // Without a parent there is nothing to draw on, so the setter throws, but only after
        // storing the value; the checks below read it back.
        b.SetCaption("Ajouter");
        FAIL() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_STREQ(error.what(), "Control 'EncartaButton1' has no parent window");
    }
    EXPECT_EQ(b.Caption(), "Ajouter");
    EXPECT_THROW(b.SetColor(Red), EPlatformError);
    EXPECT_EQ(b.Color(), Red);
    EXPECT_THROW(b.SetColorBorder(Red), EPlatformError);
    EXPECT_THROW(b.SetShowCaption(false), EPlatformError);
    EXPECT_FALSE(b.ShowCaption());
}

TEST(EncartaButton, GlyphWriteAndFontChangeRepaintLaterGlyphChangedInPlaceDoesNot) {
    TForm form;
    auto* b = new Exposed<TEncartaButton>(&form);
    auto recording = std::make_unique<RecordingSurface>();
    // Taken before ownership moves to the button; the surface object itself stays where it is, so
    // the reference remains good.
    RecordingSurface& surface = *recording;
    b->SetDrawingSurface(std::move(recording));
    form.ShowWindow();
    // Gets the first painting of the shown form out of the way, so that it is not mistaken for a
    // repaint caused by the writes below.
    QCoreApplication::processEvents();
    TBitmap picture;
    picture.SetSize(16, 16);

    surface.Clear();
    b->SetGlyph(&picture);
    // Nothing is drawn inside the setter; the repaint arrives once events are processed, and a
    // single BrushCopy means that it happened once.
    EXPECT_TRUE(surface.Ops.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(OpsOfKind(surface, TDrawOp::Kind::BrushCopy).size(), 1u);

    surface.Clear();
    // Goes through the glyph's canvas and not through SetGlyph, so the button does not repaint and
    // the change waits for the next drawing.
    b->Glyph().Canvas().SetPixels(3, 3, Red);
    QCoreApplication::processEvents();
    EXPECT_TRUE(surface.Ops.empty());

    // The record was just found empty, so any step after this comes from the font change.
    b->Font().SetHeight(14);
    QCoreApplication::processEvents();
    EXPECT_FALSE(surface.Ops.empty());

    surface.Clear();
    b->SetGlyph(nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->Glyph().Empty());
    EXPECT_TRUE(OpsOfKind(surface, TDrawOp::Kind::BrushCopy).empty());
}

// Pixels on a small button: f face, o hover face, d pressed face, b outline,
// L light and D dark bevel.
class EncartaPixels : public testing::Test {
protected:
    EncartaPixels() : b(new Exposed<TEncartaButton>(&form)) {
        b->SetBounds(0, 0, 6, 5);
        // Parenting has given the button a caption; hiding it leaves just face, outline and bevel
        // in the picture.
        b->SetShowCaption(false);
        b->SetColor(0x101010);
        b->SetColorOver(0x202020);
        b->SetColorDown(0x303030);
        b->SetColorBorder(0x404040);
    }
    Lines Pixels() const {
        // The two decimal values are the bevel colours that the step tests record as $00EDF4F8 and
        // $004F4F4F. Magenta has no letter, since as the see-through colour it should not appear.
        return PixelPicture(ControlImage(*b), {{0x101010, 'f'},
                                               {0x202020, 'o'},
                                               {0x303030, 'd'},
                                               {0x404040, 'b'},
                                               {15594744, 'L'},
                                               {5197647, 'D'},
                                               {Red, 'R'},
                                               {Green, 'G'},
                                               {Blue, 'B'}});
    }
    TForm form;
    Exposed<TEncartaButton>* b;
};

TEST_F(EncartaPixels, RestingLookHasTheOutlineOnly) {
    b->Paint();
    EXPECT_EQ(Pixels(), (Lines{"bbbbbb", "bffffb", "bffffb", "bffffb", "bbbbbb"}));
}

TEST_F(EncartaPixels, RaisedBevelCoversTheOutline) {
    // The bottom line runs from one column past the right edge to column -1. A line leaves out its
    // end point, so it needs that extra column to cover column 0.
    b->CMMouseEnter();
    EXPECT_EQ(Pixels(), (Lines{"LLLLLD", "LooooD", "LooooD", "LooooD", "DDDDDD"}));
}

TEST_F(EncartaPixels, SunkenBevelExchangesLightAndDark) {
    // The dark top line from 0,0 to 5,0 is drawn last, yet the corner at column 5 stays light
    // because the end point is not painted.
    b->MouseDown(mbLeft, {ssLeft}, 2, 2);
    EXPECT_EQ(Pixels(), (Lines{"DDDDDL", "DddddL", "DddddL", "DddddL", "LLLLLL"}));
}

// A 4 x 2 glyph beside an empty caption goes into a rectangle one column
// wider; every pixel of its top-left colour shows the face.
TEST_F(EncartaPixels, GlyphIsStretchedByOneColumnWithItsSeeThroughColour) {
    TBitmap picture;
    picture.SetSize(4, 2);
    // Row by row. Magenta at the top left sets the see-through colour and appears once more
    // inside, to show that it is dropped everywhere.
    const TColor pixels[2][4] = {{Magenta, Red, Green, Blue}, {Blue, Magenta, Red, Green}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.Canvas().SetPixels(x, y, pixels[y][x]);
        }
    }
    b->SetBounds(0, 0, 12, 6);
    // Needed even for an empty caption: with the caption hidden, the glyph would be centred at its
    // own width and not stretched.
    b->SetShowCaption(true);
    b->SetCaption("");
    b->SetGlyph(&picture);

    b->Paint();

    // The centre is 6,3, so the glyph spans 6 - 2 - 1 = 3 up to 6 + 2 = 8, that is columns 3-7,
    // and rows 2-3. Its first column is doubled: the second row shows B at 3 and 4, then the face
    // for magenta, then R and G.
    EXPECT_EQ(Pixels(), (Lines{"bbbbbbbbbbbb", "bffffffffffb", "bffffRGBfffb", "bffBBfRGfffb",
                               "bffffffffffb", "bbbbbbbbbbbb"}));
}

} // namespace
