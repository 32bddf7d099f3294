// The à Propos page.
#include "MainFormFixture.h"
#include "common/MakerAddresses.h"

#include <QMovie>
#include <QSignalSpy>

namespace {

// Starts the program, shows its window and opens page 2, so that the labels can be drawn and
// clicked.
class AProposTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        Start();
        form->ShowWindow();
        Pages().SetActivePageIndex(2);
    }
};

TEST_F(AProposTest, TheLabelsReadAsGiven) {
    EXPECT_EQ(W<QLabel>("LabelAbout")->text(), QStringLiteral("Dodev_Kyo   v  1.5"));
    EXPECT_EQ(W<QLabel>("Label4")->text(), QStringLiteral("Zorlaque"));
    EXPECT_EQ(W<QLabel>("Label5")->text(), QStringLiteral("Zorlaque"));
    EXPECT_EQ(W<QLabel>("Label13")->text(), QString::fromLatin1(MakerWebSite));
    EXPECT_EQ(W<QLabel>("Label14")->text(), QString::fromLatin1(MakerEmail));
    EXPECT_EQ(W("Label13")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AProposTest, TheTealTitleIsDrawnOverItsGreyShadow) {
    EXPECT_EQ(W("Label4")->pos(), QPoint(78, 205));
    EXPECT_EQ(W("Label5")->pos(), QPoint(80, 204));
    // Later siblings are drawn over earlier ones.
    const QObjectList& children = W("Label4")->parentWidget()->children();
    // A parent's child list is also its stacking order, so the shadow, Label4, must come first.
    EXPECT_LT(children.indexOf(W("Label4")), children.indexOf(W("Label5")));
    // Where the two overlap, the teal copy's pixels win.
    const QImage page = W("PanaPropos")->grab().toImage();
    // Label5's own position is relative to its parent, while the picture is of the whole page, so
    // its corner is mapped to the page first.
    const QPoint origin = W("Label5")->mapTo(W("PanaPropos"), QPoint(0, 0));
    int teal = 0;
    int grey = 0;
    for (int y = 0; y < W("Label5")->height(); ++y) {
        for (int x = 0; x < W("Label5")->width(); ++x) {
            const QColor c = page.pixelColor(origin + QPoint(x, y));
            // Each exact match adds one. Blended pixels at the edges of the letters match neither
            // colour and are not counted.
            teal += c == QColor(0, 128, 128);
            grey += c == QColor(128, 128, 128);
        }
    }
    EXPECT_GT(teal, 0);
    // With the stacking reversed, the grey copy would cover teal pixels in this rectangle.
    EXPECT_GT(teal, grey);
}

TEST_F(AProposTest, TheAnimationAdvances) {
    QMovie* animation = W<QLabel>("RxGIFAnimator1")->movie();
    ASSERT_TRUE(animation->isValid());
    EXPECT_EQ(animation->state(), QMovie::Running);
    EXPECT_EQ(animation->frameCount(), 4);
    QSignalSpy frames(animation, &QMovie::frameChanged);
    // Waits at most a second and returns at the first frame change; a running state alone would
    // not prove that frames advance.
    EXPECT_TRUE(frames.wait(1000));
    EXPECT_EQ(W("RxGIFAnimator1")->geometry(), QRect(18, 12, 106, 81));
}

TEST_F(AProposTest, OnlyTheWebSiteIsClickable) {
    QTest::mouseClick(W("Label14"), Qt::LeftButton);
    EXPECT_TRUE(services.shells.empty());
    QTest::mouseClick(W("Label13"), Qt::LeftButton);
    // The list was empty after the click on the e-mail label, so this one call comes from the web
    // site label.
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].verb, "");
    EXPECT_EQ(services.shells[0].file, MakerWebSite);
    EXPECT_EQ(services.shells[0].showCommand, SW_SHOWMAXIMIZED);
}

TEST_F(AProposTest, TheIconIsShownUnscaled) {
    ASSERT_FALSE(W<QLabel>("Image2")->pixmap().isNull());
    // The label is 33 pixels wide and high, so a picture stretched to fit would not measure 32.
    EXPECT_EQ(W<QLabel>("Image2")->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(W("Image2")->geometry(), QRect(351, 9, 33, 33));
}

} // namespace
