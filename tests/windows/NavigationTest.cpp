// The Navigation page driven as a user would: clicks, arrows, typing.
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QMenu>

namespace {

class NavigationTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteFileBytes(DataFile(),
                       Crlf({"Alpha", "http://alpha.example", "premier", "\xC9t\xE9",
                             "www.ete.example", "saison", "alphabet", "http://abc.example", "",
                             "Beta", "beta.example", "second"}));
        Start();
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void Type(const QString& text) {
        form->EditCherche->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form->EditCherche, &press);
        }
    }
};

TEST_F(NavigationTest, ClickingAndArrowingShowTheLink) {
    ClickName(3);
    EXPECT_EQ(form->ListNom->ItemIndex(), 3);
    EXPECT_EQ(UrlLabel(), "beta.example");
    EXPECT_EQ(DescriptionLabel(), "second");

    QTest::keyClick(form->ListNom, Qt::Key_Up);
    EXPECT_EQ(UrlLabel(), "http://abc.example");
    EXPECT_EQ(DescriptionLabel(), "");

    // A click on the selected name shows it again, even after the labels changed.
    form->LabelUrl->SetCaption(QStringLiteral("autre"));
    ClickName(2);
    EXPECT_EQ(UrlLabel(), "http://abc.example");
}

TEST_F(NavigationTest, TypingFindsTheFirstNameThatBeginsWithIt) {
    Type(QStringLiteral("ALP"));
    EXPECT_EQ(form->ListNom->ItemIndex(), 0);
    EXPECT_EQ(UrlLabel(), "http://alpha.example");
    Type(QStringLiteral("hab"));
    EXPECT_EQ(form->ListNom->ItemIndex(), 2);
    EXPECT_EQ(UrlLabel(), "http://abc.example");

    Type(QStringLiteral("x"));
    EXPECT_EQ(form->ListNom->ItemIndex(), -1);
    EXPECT_EQ(UrlLabel(), "");
    EXPECT_EQ(DescriptionLabel(), "");

    form->EditCherche->clear();
    EXPECT_EQ(form->ListNom->ItemIndex(), 0);
    EXPECT_EQ(DescriptionLabel(), "premier");
    EXPECT_TRUE(form->EditCherche->hasFocus());
    // Selecting from the search raised no click: the URL came from the search itself.
    EXPECT_TRUE(services.shells.empty());
}

TEST_F(NavigationTest, AccentsMatchTheirOwnCaseOnly) {
    Type(QStringLiteral("é"));
    EXPECT_EQ(form->ListNom->ItemIndex(), 1);
    form->EditCherche->setText(QStringLiteral("e"));
    EXPECT_EQ(form->ListNom->ItemIndex(), -1);
    form->EditCherche->setText(QStringLiteral("alphabets"));
    EXPECT_EQ(form->ListNom->ItemIndex(), -1) << "a longer text never matches a shorter name";
}

TEST_F(NavigationTest, DoubleClickAndUrlClickOpenTheShownUrlAsStored) {
    ClickName(1);
    const QRect r = form->ListNom->visualRect(form->ListNom->model()->index(1, 0));
    QTest::mouseDClick(form->ListNom->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].verb, "open");
    EXPECT_EQ(services.shells[0].file, "www.ete.example");
    EXPECT_EQ(services.shells[0].showCommand, SW_SHOWNORMAL);

    QTest::mouseClick(form->LabelUrl, Qt::LeftButton);
    ASSERT_EQ(services.shells.size(), 2u);
    EXPECT_EQ(services.shells[1].file, "www.ete.example");
}

TEST_F(NavigationTest, RightClickOpensTheMenuAndKeepsTheSelection) {
    ClickName(0);
    const QRect r = form->ListNom->visualRect(form->ListNom->model()->index(3, 0));
    QTest::mousePress(form->ListNom->viewport(), Qt::RightButton, {}, r.center());
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, r.center(),
                                form->ListNom->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(form->ListNom->viewport(), &menuEvent);
    QTest::mouseRelease(form->ListNom->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    EXPECT_EQ(form->ListNom->ItemIndex(), 0);
    form->PopupMenu1->hide();
}

TEST_F(NavigationTest, DoubleClickInAnEmptyListDoesNothing) {
    for (int i = Count() - 1; i >= 0; --i) {
        form->ListNom->SetItemIndex(i);
        form->EffaerleLienSelectionn1Click();
    }
    ASSERT_EQ(Count(), 0);
    QTest::mouseDClick(form->ListNom->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(services.shells.empty());
    form->EditCherche->setText(QStringLiteral("a"));
    form->EditCherche->clear();
    EXPECT_EQ(form->ListNom->ItemIndex(), -1);
    EXPECT_EQ(UrlLabel(), "");
}

} // namespace
