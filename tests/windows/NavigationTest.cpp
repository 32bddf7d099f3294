// The Navigation page driven as a user would: clicks, arrows, typing.
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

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
        form->ShowWindow();
        QApplication::setActiveWindow(Window());
    }
    void Type(const QString& text) {
        W("EditCherche")->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(W("EditCherche"), &press);
        }
    }
};

TEST_F(NavigationTest, ClickingAndArrowingShowTheLink) {
    ClickName(3);
    EXPECT_EQ(ListNom().ItemIndex(), 3);
    EXPECT_EQ(UrlLabel(), "beta.example");
    EXPECT_EQ(DescriptionLabel(), "second");

    QTest::keyClick(ListView(), Qt::Key_Up);
    EXPECT_EQ(UrlLabel(), "http://abc.example");
    EXPECT_EQ(DescriptionLabel(), "");

    // A click on the selected name shows it again, even after the labels changed.
    LabelUrl().SetCaption("autre");
    ClickName(2);
    EXPECT_EQ(UrlLabel(), "http://abc.example");
}

TEST_F(NavigationTest, TypingFindsTheFirstNameThatBeginsWithIt) {
    Type(QStringLiteral("ALP"));
    EXPECT_EQ(ListNom().ItemIndex(), 0);
    EXPECT_EQ(UrlLabel(), "http://alpha.example");
    Type(QStringLiteral("hab"));
    EXPECT_EQ(ListNom().ItemIndex(), 2);
    EXPECT_EQ(UrlLabel(), "http://abc.example");

    Type(QStringLiteral("x"));
    EXPECT_EQ(ListNom().ItemIndex(), -1);
    EXPECT_EQ(UrlLabel(), "");
    EXPECT_EQ(DescriptionLabel(), "");

    W<QLineEdit>("EditCherche")->clear();
    EXPECT_EQ(ListNom().ItemIndex(), 0);
    EXPECT_EQ(DescriptionLabel(), "premier");
    EXPECT_TRUE(W("EditCherche")->hasFocus());
    // Selecting from the search raised no click: the URL came from the search itself.
    EXPECT_TRUE(services.shells.empty());
}

TEST_F(NavigationTest, AccentsMatchTheirOwnCaseOnly) {
    Type(QStringLiteral("é"));
    EXPECT_EQ(ListNom().ItemIndex(), 1);
    W<QLineEdit>("EditCherche")->setText(QStringLiteral("e"));
    EXPECT_EQ(ListNom().ItemIndex(), -1);
    W<QLineEdit>("EditCherche")->setText(QStringLiteral("alphabets"));
    EXPECT_EQ(ListNom().ItemIndex(), -1) << "a longer text never matches a shorter name";
}

TEST_F(NavigationTest, DoubleClickAndUrlClickOpenTheShownUrlAsStored) {
    ClickName(1);
    const QRect r = ListView()->visualRect(ListView()->model()->index(1, 0));
    QTest::mouseDClick(ListView()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].verb, "open");
    EXPECT_EQ(services.shells[0].file, "www.ete.example");
    EXPECT_EQ(services.shells[0].showCommand, SW_SHOWNORMAL);

    QTest::mouseClick(W("LabelUrl"), Qt::LeftButton);
    ASSERT_EQ(services.shells.size(), 2u);
    EXPECT_EQ(services.shells[1].file, "www.ete.example");
}

// The context menu acts on the name it was opened on: a right-click selects
// that name and shows its link first, so the menu's delete takes it, not the
// one selected before. Below the last name no menu opens.
TEST_F(NavigationTest, RightClickSelectsTheNameItOpensOn) {
    auto rightClick = [this](QPoint at) {
        QTest::mousePress(ListView()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    ListView()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(ListView()->viewport(), &menuEvent);
        QTest::mouseRelease(ListView()->viewport(), Qt::RightButton, {}, at);
    };
    ClickName(0);
    rightClick(ListView()->visualRect(ListView()->model()->index(3, 0)).center());
    EXPECT_TRUE(PopupMenuShown());
    EXPECT_EQ(ListNom().ItemIndex(), 3);
    EXPECT_EQ(UrlLabel(), "beta.example");
    EXPECT_EQ(DescriptionLabel(), "second");
    HidePopupMenu();
    Choose("EffaerleLienSelectionn1");
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Name(0), "Alpha");
    EXPECT_EQ(Name(2), "alphabet");

    rightClick(QPoint(20, ListView()->viewport()->height() - 3));
    EXPECT_FALSE(PopupMenuShown());
}

TEST_F(NavigationTest, DoubleClickInAnEmptyListDoesNothing) {
    for (int i = Count() - 1; i >= 0; --i) {
        ListNom().SetItemIndex(i);
        Choose("EffaerleLienSelectionn1");
    }
    ASSERT_EQ(Count(), 0);
    QTest::mouseDClick(ListView()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(services.shells.empty());
    W<QLineEdit>("EditCherche")->setText(QStringLiteral("a"));
    W<QLineEdit>("EditCherche")->clear();
    EXPECT_EQ(ListNom().ItemIndex(), -1);
    EXPECT_EQ(UrlLabel(), "");
}

// Whatever way the user moves the selection, the labels show the selected
// link: a press dragged from one name to another, the keys, a click below
// the names (which picks the last one).
TEST_F(NavigationTest, TheShownLinkIsAlwaysTheSelectedOne) {
    QWidget* viewport = ListView()->viewport();
    auto centre = [&](int row) {
        return ListView()->visualRect(ListView()->model()->index(row, 0)).center();
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(0));
    QMouseEvent move(QEvent::MouseMove, centre(2), viewport->mapToGlobal(centre(2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(ListNom().ItemIndex(), 2);
    EXPECT_EQ(UrlLabel(), "http://abc.example");

    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Home, 0}, {Qt::Key_End, 3}, {Qt::Key_PageUp, 0}, {Qt::Key_PageDown, 3}};
    for (const auto& [key, row] : keys) {
        QTest::keyClick(ListView(), key);
        EXPECT_EQ(ListNom().ItemIndex(), row) << key;
        EXPECT_EQ(UrlLabel(), std::string(Urls().Get(row))) << key;
    }

    // Ctrl+click on the selected name leaves it selected.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(3));
    EXPECT_EQ(ListNom().ItemIndex(), 3);

    ListNom().SetItemIndex(0);
    const QPoint below(20, viewport->height() - 3);
    ASSERT_FALSE(ListView()->indexAt(below).isValid());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
    EXPECT_EQ(ListNom().ItemIndex(), 3);
    EXPECT_EQ(UrlLabel(), "beta.example");
}

// After a delete nothing looks selected: no item is left marked as current,
// and the labels no longer show the deleted link.
TEST_F(NavigationTest, AfterADeleteNoItemIsMarked) {
    ClickName(1);
    Choose("EffaerleLienSelectionn1");
    EXPECT_EQ(ListNom().ItemIndex(), -1);
    EXPECT_FALSE(ListView()->currentIndex().isValid());
    EXPECT_EQ(UrlLabel(), "");
    EXPECT_EQ(DescriptionLabel(), "");
}

TEST_F(NavigationTest, TheKeysPeopleExpect) {
    // Into the list with nothing selected: the first Down selects the first name.
    ListView()->setFocus();
    QTest::keyClick(ListView(), Qt::Key_Down);
    EXPECT_EQ(ListNom().ItemIndex(), 0);
    EXPECT_EQ(UrlLabel(), "http://alpha.example");
    QTest::keyClick(ListView(), Qt::Key_Down);
    EXPECT_EQ(ListNom().ItemIndex(), 1);

    // Delete runs the menu's delete, with its checks.
    QTest::keyClick(ListView(), Qt::Key_Delete);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Name(1), "alphabet");
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    QTest::keyClick(ListView(), Qt::Key_Delete);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Tu doit d'abord selectionner un Lien !!");
    EXPECT_EQ(Count(), 3);

    // Shift+F10 and the Menu key open the context menu; nothing moves.
    ClickName(2);
    QTest::keyClick(ListView(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(PopupMenuShown());
    HidePopupMenu();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(ListView(), &menuKey);
    EXPECT_TRUE(PopupMenuShown());
    HidePopupMenu();
    EXPECT_EQ(ListNom().ItemIndex(), 2);

    // Enter opens the selected name's link, as a double-click does.
    services.Clear();
    services.answers.push_back(IDYES); // an address without a scheme asks first
    QTest::keyClick(ListView(), Qt::Key_Return);
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].file, "beta.example");
    EXPECT_EQ(services.shells[0].verb, "open");

    // Ctrl+S saves, as the menu does.
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFileBytes(DataFile()),
              Crlf({"Alpha", "http://alpha.example", "premier", "alphabet", "http://abc.example",
                    "", "Beta", "beta.example", "second"}));
    EXPECT_EQ(form->Book().ListeModifiee, "");
}

// Web and mail addresses open at once; anything else asks first (default
// "Non"); when nothing can open an address, a box says so.
TEST_F(NavigationTest, OnlyWebAddressesOpenWithoutAsking) {
    struct Case {
        std::string url;
        int answer; // to the question, when there is one
        bool asks, opens;
    };
    const Case cases[] = {
        {"https://exemple.example/page", 0, false, true},
        {"mailto:moi@exemple.example", 0, false, true},
        {"www.exemple.example", 0, false, true},
        {"file:///etc/passwd", IDNO, true, false},
        {"javascript:alert(1)", IDCANCEL, true, false},
        {"/home/moi/dodev.dat", IDNO, true, false},
        {"smb://serveur/partage", IDYES, true, true},
    };
    for (const Case& c : cases) {
        services.Clear();
        LabelUrl().SetCaption(c.url);
        if (c.asks) {
            services.answers.push_back(c.answer);
        }
        QTest::mouseClick(W("LabelUrl"), Qt::LeftButton);
        ASSERT_EQ(services.boxes.size(), c.asks ? 1u : 0u) << c.url;
        if (c.asks) {
            EXPECT_EQ(services.boxes[0].type, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
            EXPECT_NE(services.boxes[0].text.find(c.url), std::string::npos);
        }
        ASSERT_EQ(services.shells.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            EXPECT_EQ(services.shells[0].file, c.url);
        }
    }

    services.Clear();
    services.shellSucceeds = false;
    LabelUrl().SetCaption("http://exemple.example");
    QTest::mouseClick(W("LabelUrl"), Qt::LeftButton);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_NE(services.boxes[0].text.find("http://exemple.example"), std::string::npos);
}

TEST_F(NavigationTest, TextsTooWideForTheirPlaceShowWholeInATooltip) {
    const std::string longUrl = "http://exemple.example/" + std::string(200, 'x');
    LabelUrl().SetCaption(longUrl);
    EXPECT_EQ(ToAnsi(W("LabelUrl")->toolTip()), longUrl);
    LabelUrl().SetCaption("http://court.example");
    EXPECT_TRUE(W("LabelUrl")->toolTip().isEmpty());
}

} // namespace
