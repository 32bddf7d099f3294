// The stay-on-top component acts at every assignment, and only then.
#include "kyoOnTop/kyoOnTop.h"
#include "platform/gui/Forms.h"
#include "platform/gui/qt/QtPeer.h"
#include "platform/gui/qt/QtServices.h"
#include "platform/testing/RecordingServices.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(kyoOnTop, EveryAssignmentActsWithTheOwnersBounds) {
    RecordingServices services;
    TForm owner;
    owner.SetBounds(40, 50, 300, 200);
    TkyoOnTop component(&owner);
    EXPECT_TRUE(component.OnTop()) << "created on, touching nothing";
    EXPECT_TRUE(services.windowPositions.empty());

    // From the initial on state, the doubled values matter: a setter that skipped unchanged values
    // would act only on the first false, the first true and the last false, so 3 calls would be
    // recorded instead of 5.
    for (const bool value : {false, false, true, true, false}) {
        component.SetOnTop(value);
        EXPECT_EQ(component.OnTop(), value);
    }
    // Stops the test on a wrong count, since the loop below reads entries 0 to 4 without checking
    // that they exist.
    ASSERT_EQ(services.windowPositions.size(), 5u);
    const HWND expected[] = {HWND_NOTOPMOST, HWND_NOTOPMOST, HWND_TOPMOST, HWND_TOPMOST,
                             HWND_NOTOPMOST};
    QWidget* window = WidgetOf(owner);
    for (size_t i = 0; i < 5; ++i) {
        const auto& call = services.windowPositions[i];
        EXPECT_EQ(call.window, ToHwnd(window));
        EXPECT_EQ(call.insertAfter, expected[i]);
        // The frame's place (where the desktop keeps the window), the
        // contents' size.
        EXPECT_EQ(QRect(call.x, call.y, call.cx, call.cy), QRect(window->pos(), QSize(300, 200)));
        EXPECT_EQ(call.flags, SWP_SHOWWINDOW);
    }
}

TEST(kyoOnTop, InTheDesignerItStoresOnly) {
    RecordingServices services;
    TForm owner;
    TkyoOnTop component(&owner);
    // Has to come before the assignment: outside the designer the same SetOnTop(false) would be
    // recorded as a window position.
    component.SetDesigning(true);
    component.SetOnTop(false);
    EXPECT_FALSE(component.OnTop());
    EXPECT_TRUE(services.windowPositions.empty());
}

TEST(kyoOnTop, TheRealServiceShowsAndStacksTheWindow) {
    QtServices services;
    // The services object lives on this test's stack, so the previous one is put back at the end;
    // otherwise later tests would reach a destroyed object.
    IPlatformServices* previous = SetServices(&services);
    TForm owner;
    owner.SetBounds(10, 20, 200, 100);
    QWidget* window = WidgetOf(owner);
    // Precondition for the check after SetOnTop(true): an owner already visible would prove
    // nothing about being shown.
    ASSERT_FALSE(owner.Visible());
    TkyoOnTop component(&owner);

    component.SetOnTop(true);
    EXPECT_TRUE(owner.Visible()) << "a hidden owner is shown";
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    component.SetOnTop(false);
    EXPECT_TRUE(owner.Visible());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Going on and off again must leave the window at its original place and size.
    EXPECT_EQ(window->geometry(), QRect(10, 20, 200, 100));
    SetServices(previous);
}
