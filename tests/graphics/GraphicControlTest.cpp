// The windowless control: immediate drawing, repaints from the platform, and
// the order in which the mouse reaches it.
#include "PointerDriver.h"
#include "platform/core/Exceptions.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/Forms.h"
#include "platform/gui/Mouse.h"
#include "platform/gui/TGraphicControl.h"
#include "platform/gui/qt/QtGraphicControl.h"
#include "platform/gui/qt/QtPeer.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Red sits in the low byte of a TColor, so 0x0000FF is pure red and not blue.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;

std::string ButtonName(TMouseButton button) {
    switch (button) {
    case mbLeft:
        return "left";
    case mbRight:
        return "right";
    case mbMiddle:
        return "middle";
    }
    return "?";
}

// Logs its notifications; Paint fills it green.
class LoggingControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::vector<std::string> log;
    int paints = 0;
    std::function<void()> onClick;

protected:
    void Paint() override {
        // Counted so that a test can tell pixels drawn straight through Canvas() from those a
        // platform repaint brought.
        ++paints;
        Canvas().Brush().Color = Green;
        Canvas().FillRect(Rect(0, 0, Width(), Height()));
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        // The entry has the button, the double flag and the control's own coordinates, as in
        // "MouseDown left double at 5,5"; the tests compare these strings exactly.
        log.push_back("MouseDown " + ButtonName(button) +
                      (shift.Contains(ssDouble) ? " double" : "") + " at " + std::to_string(x) +
                      "," + std::to_string(y));
    }
    void MouseUp(TMouseButton button, TShiftState, int, int) override {
        log.push_back("MouseUp " + ButtonName(button));
    }
    void Click() override {
        // Logged before the callback runs, so a callback that throws still leaves its "Click" in
        // the log.
        log.push_back("Click");
        if (onClick) {
            onClick();
        }
    }
    void CMMouseEnter() override { log.push_back("Enter"); }
    void CMMouseLeave() override { log.push_back("Leave"); }
};

using Log = std::vector<std::string>;

TEST(GraphicControl, DrawingWithoutAParentFailsNamingTheControl) {
    LoggingControl control;
    control.Name = "SelButton1";
    try {
        control.Canvas().FillRect(Rect(0, 0, 5, 5));
        FAIL() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_STREQ(error.what(), "Control 'SelButton1' has no parent window");
    }
    // Measuring text needs the parent window as much as drawing does, so it must fail with the
    // same exception type.
    EXPECT_THROW(control.Canvas().TextWidth("x"), EPlatformError);
}

TEST(GraphicControl, ShowHintChangeClearsParentShowHint) {
    LoggingControl control;
    EXPECT_TRUE(control.ParentShowHint());
    // Setting false is expected to keep ParentShowHint; only the later switch to true must clear
    // it.
    control.SetShowHint(false);
    EXPECT_TRUE(control.ParentShowHint());
    control.SetShowHint(true);
    EXPECT_FALSE(control.ParentShowHint());
}

// A shown form holding one 40 x 20 control at (10, 10).
class ShownControl : public testing::Test {
protected:
    // The control gets its parent and bounds before PointerDriver shows the form and runs the
    // pending events, so each test starts with a control already on screen. The log is then
    // emptied, but paints keeps its count, which is why tests compare it with a value they read
    // first.
    ShownControl() {
        form.SetClientSize(120, 60);
        control.SetParent(&form);
        control.SetBounds(10, 10, 40, 20);
        pointer = std::make_unique<PointerDriver>(form);
        control.log.clear();
    }

    // What the screen shows at a point of the control.
    TColor OnScreen(int x, int y) {
        // Pending repaints must run before the grab, or it would show the state before them.
        QCoreApplication::processEvents();
        QWidget* window = WidgetOf(form);
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        // The grab is in device pixels, so the window point is scaled: with the control at (10,
        // 10), its point (2, 2) is window point (12, 12), which is pixel (24, 24) at a ratio of 2.
        const QPoint at = WidgetOf(control)->mapTo(window, QPoint(x, y)) * shot.devicePixelRatio();
        return ColorFromQColor(shot.pixelColor(at));
    }

    // Members are destroyed in reverse order: the pointer goes first, and its destructor still
    // runs events for the form's window, so form and control must be declared before it.
    TForm form;
    LoggingControl control;
    std::unique_ptr<PointerDriver> pointer;
};

TEST_F(ShownControl, IsAPlainChildWidgetThatTakesNoFocus) {
    const QWidget* widget = WidgetOf(control);
    EXPECT_FALSE(widget->testAttribute(Qt::WA_NativeWindow));
    // internalWinId only reports a handle, whereas winId would create one and spoil the check.
    EXPECT_EQ(widget->internalWinId(), 0u);
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
}

TEST_F(ShownControl, DrawingLandsAtOnceAndIsShownWithoutAPaint) {
    const int paints = control.paints;
    control.Canvas().Brush().Color = Red;
    control.Canvas().FillRect(Rect(0, 0, 5, 5));

    // Read before any event has run, so the red must already be in the control's image; OnScreen
    // then runs events and checks that it reaches the window.
    EXPECT_EQ(ColorFromQColor(ControlImage(control).pixelColor(2, 2)), Red);
    EXPECT_EQ(OnScreen(2, 2), Red);
    EXPECT_EQ(OnScreen(20, 10), Green);
    EXPECT_EQ(control.paints, paints);
}

TEST_F(ShownControl, RepaintsFromThePlatformRunPaint) {
    control.Canvas().Brush().Color = Red;
    control.Canvas().FillRect(Rect(0, 0, 5, 5));
    // Each step below raises this expected count by one, so both a missing and a doubled Paint
    // fail.
    int paints = control.paints;

    control.Invalidate();
    EXPECT_EQ(OnScreen(2, 2), Green);
    EXPECT_EQ(control.paints, ++paints);

    control.SetBounds(10, 10, 50, 20);
    // x = 45 lies beyond the old width of 40, so green there can only come from a paint at the new
    // width.
    EXPECT_EQ(OnScreen(45, 2), Green);
    EXPECT_EQ(control.paints, ++paints);

    control.Font().SetHeight(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(control.paints, ++paints);

    // No events run between the two calls, and the pair must cost exactly one Paint.
    control.Hide();
    control.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(control.paints, ++paints);
}

TEST_F(ShownControl, SingleClick) {
    pointer->MoveTo(control, {5, 5});
    pointer->Click(control, {6, 7});
    // Form point (100, 50) is outside the control, which spans 10 to 49 across and 10 to 29 down,
    // so this move brings the Leave.
    pointer->MoveTo(form, {100, 50});
    EXPECT_EQ(control.log,
              (Log{"Enter", "MouseDown left at 6,7", "Click", "MouseUp left", "Leave"}));
}

TEST_F(ShownControl, PressMoveOffReleaseLeavesAtTheEdgeAndMakesNoClick) {
    pointer->Press(control, {5, 5});
    pointer->MoveTo(control, {20, 25}); // below the control, button held
    // The release still reaches the control that took the press, hence MouseUp, but outside its
    // bounds it makes no Click.
    pointer->Release(control, {20, 25});
    EXPECT_EQ(control.log, (Log{"Enter", "MouseDown left at 5,5", "Leave", "MouseUp left"}));
}

TEST_F(ShownControl, PressMoveOffAndBackIsStillAClick) {
    pointer->Press(control, {5, 5});
    pointer->MoveTo(control, {-3, 5});
    // (39, 19) is the last pixel inside a 40 x 20 control, so the release there must still count
    // as inside.
    pointer->MoveTo(control, {39, 19});
    pointer->Release(control, {39, 19});
    EXPECT_EQ(control.log,
              (Log{"Enter", "MouseDown left at 5,5", "Leave", "Enter", "Click", "MouseUp left"}));
}

TEST_F(ShownControl, SecondPressOfADoubleClickCarriesTheFlagAndMakesNoClick) {
    pointer->DoubleClick(control, {5, 5});
    EXPECT_EQ(control.log, (Log{"Enter", "MouseDown left at 5,5", "Click", "MouseUp left",
                                "MouseDown left double at 5,5", "MouseUp left"}));
}

TEST_F(ShownControl, RightAndMiddleReleasesOnlyReachMouseUp) {
    pointer->Click(control, {5, 5}, Qt::RightButton);
    pointer->Click(control, {5, 5}, Qt::MiddleButton);
    EXPECT_EQ(control.log, (Log{"Enter", "MouseDown right at 5,5", "MouseUp right",
                                "MouseDown middle at 5,5", "MouseUp middle"}));
}

// A control hidden under the pointer is left, and entered again when it
// shows there: the hover look must come back after a page switch.
TEST_F(ShownControl, HidingAndShowingUnderThePointerLeavesAndEnters) {
    pointer->MoveTo(control, {5, 5});
    control.Hide();
    control.Show();
    QCoreApplication::processEvents();
    // The log is compared only after this move, so the test leaves open whether the show or the
    // move brings the second Enter.
    pointer->MoveTo(control, {6, 6});
    EXPECT_EQ(control.log, (Log{"Enter", "Leave", "Enter"}));
}

TEST_F(ShownControl, AnErrorInClickEndsTheReleaseAndGoesToTheErrorHandler) {
    std::vector<std::string> errors;
    const TEventErrorHandler previous =
        SetEventErrorHandler([&](const std::exception& error) { errors.push_back(error.what()); });
    control.onClick = [] { throw EPlatformError("boom"); };

    pointer->Click(control, {5, 5});

    // Put back before the checks, since the test's handler refers to the local errors. Click runs
    // ahead of MouseUp, so the exception keeps "MouseUp left" out of the log.
    SetEventErrorHandler(previous);
    EXPECT_EQ(control.log, (Log{"Enter", "MouseDown left at 5,5", "Click"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
}

TEST_F(ShownControl, CursorAndTopmostControlUnderIt) {
    LoggingControl cover;
    cover.SetParent(&form);
    cover.SetBounds(30, 10, 40, 20); // over the control's right half
    QCoreApplication::processEvents();
    pointer->MoveTo(control, {5, 5});

    const TPoint left = GetCursorPos();
    EXPECT_EQ(QPoint(left.X, left.Y), WidgetOf(control)->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(FindDragTarget(left, true), &control);

    // The control's point (30, 5) is form point (40, 15), which lies in both controls; the cover,
    // added later, is on top.
    const QPoint right = WidgetOf(control)->mapToGlobal(QPoint(30, 5));
    EXPECT_EQ(FindDragTarget({right.x(), right.y()}, true), &cover);
    cover.SetEnabled(false);
    EXPECT_EQ(FindDragTarget({right.x(), right.y()}, true), &cover);
    // With false the disabled cover is passed over, yet the result is the form and not the enabled
    // control beneath the cover.
    EXPECT_EQ(FindDragTarget({right.x(), right.y()}, false), &form);
}

} // namespace
