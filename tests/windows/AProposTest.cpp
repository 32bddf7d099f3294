// The à Propos page.
#include "MainFormFixture.h"
#include "common/MakerAddresses.h"

#include <QMovie>
#include <QSignalSpy>

namespace {

class AProposTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        Start();
        form->show();
        form->PageControl1->SetActivePageIndex(2);
    }
};

TEST_F(AProposTest, TheLabelsReadAsGiven) {
    EXPECT_EQ(form->LabelAbout->text(), QStringLiteral("Dodev_Kyo   v  1.5"));
    EXPECT_EQ(form->Label4->text(), QStringLiteral("Zorlaque"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("Zorlaque"));
    EXPECT_EQ(form->Label13->text(), QString::fromLatin1(MakerWebSite));
    EXPECT_EQ(form->Label14->text(), QString::fromLatin1(MakerEmail));
    EXPECT_EQ(form->Label13->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AProposTest, TheTealTitleIsDrawnOverItsGreyShadow) {
    EXPECT_EQ(form->Label4->pos(), QPoint(78, 205));
    EXPECT_EQ(form->Label5->pos(), QPoint(80, 204));
    // Later siblings are drawn over earlier ones.
    const QObjectList& children = form->Label4->parentWidget()->children();
    EXPECT_LT(children.indexOf(form->Label4), children.indexOf(form->Label5));
    // Where the two overlap, the teal copy's pixels win.
    const QImage page = form->PanaPropos->grab().toImage();
    const QPoint origin = form->Label5->mapTo(form->PanaPropos, QPoint(0, 0));
    int teal = 0;
    int grey = 0;
    for (int y = 0; y < form->Label5->height(); ++y) {
        for (int x = 0; x < form->Label5->width(); ++x) {
            const QColor c = page.pixelColor(origin + QPoint(x, y));
            teal += c == QColor(0, 128, 128);
            grey += c == QColor(128, 128, 128);
        }
    }
    EXPECT_GT(teal, 0);
    EXPECT_GT(teal, grey);
}

TEST_F(AProposTest, TheAnimationAdvances) {
    ASSERT_TRUE(form->Animation->isValid());
    EXPECT_EQ(form->Animation->state(), QMovie::Running);
    EXPECT_EQ(form->Animation->frameCount(), 4);
    QSignalSpy frames(form->Animation, &QMovie::frameChanged);
    EXPECT_TRUE(frames.wait(1000));
    EXPECT_EQ(form->RxGIFAnimator1->geometry(), QRect(18, 12, 106, 81));
}

TEST_F(AProposTest, OnlyTheWebSiteIsClickable) {
    QTest::mouseClick(form->Label14, Qt::LeftButton);
    EXPECT_TRUE(services.shells.empty());
    QTest::mouseClick(form->Label13, Qt::LeftButton);
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].verb, "");
    EXPECT_EQ(services.shells[0].file, MakerWebSite);
    EXPECT_EQ(services.shells[0].showCommand, SW_SHOWMAXIMIZED);
}

TEST_F(AProposTest, TheIconIsShownUnscaled) {
    ASSERT_FALSE(form->Image2->pixmap().isNull());
    EXPECT_EQ(form->Image2->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(form->Image2->geometry(), QRect(351, 9, 33, 33));
}

} // namespace
