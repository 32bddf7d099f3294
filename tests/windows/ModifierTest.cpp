// Delete and modify through the name list's context menu.
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives delete and modify on a small book of three links, then checks the lists, the labels, the
// modified flag and, for deletion, the file on disk. Each test picks a name, runs a menu command
// through Choose and, for a modification, works the panel's field and its two buttons. Message
// boxes and opened addresses are recorded in services, which also takes the answers queued for
// coming questions. An answer therefore has to be queued before the step that asks.
class ModifierTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Three lines make one link (name, URL, description), so these nine give three. The file
        // must exist before Start, which loads it.
        WriteFileBytes(DataFile(), Crlf({"A", "ua", "da", "B", "ub", "db", "C", "uc", "dc"}));
        Start();
    }
    // Copies the list out so that one comparison covers its length, order and contents.
    std::vector<std::string> Column(const TStrings& list) const {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i) {
            out.emplace_back(list.Get(i));
        }
        return out;
    }
    using Strings = std::vector<std::string>;
};

TEST_F(ModifierTest, DeleteKeepsTheThreeListsAligned) {
    struct Case {
        int index;
        Strings names, urls, descriptions;
    };
    // First, middle and last position: deleting index 1 must leave A and C, with ua, uc and da, dc
    // still beside them.
    const Case cases[] = {
        {0, {"B", "C"}, {"ub", "uc"}, {"db", "dc"}},
        {1, {"A", "C"}, {"ua", "uc"}, {"da", "dc"}},
        {2, {"A", "B"}, {"ua", "ub"}, {"da", "db"}},
    };
    for (const Case& c : cases) {
        // The previous deletion was never saved, so each case starts again from the three links in
        // the file.
        Restart();
        ClickName(c.index);
        Choose("EffaerleLienSelectionn1");
        EXPECT_EQ(Column(ListNom().Items()), c.names);
        EXPECT_EQ(Column(Urls()), c.urls);
        EXPECT_EQ(Column(Descriptions()), c.descriptions);
        EXPECT_EQ(form->Book().ListeModifiee, "oui");
        EXPECT_EQ(ListNom().ItemIndex(), -1);
        // The labels no longer show the deleted link, and clicking where
        // its URL was opens nothing.
        EXPECT_EQ(UrlLabel(), "");
        EXPECT_EQ(DescriptionLabel(), "");
        // Drops what was recorded earlier, so the two checks below see only the effect of this
        // click.
        services.Clear();
        QTest::mouseClick(W("LabelUrl"), Qt::LeftButton);
        EXPECT_TRUE(services.shells.empty());
        EXPECT_TRUE(services.boxes.empty());
    }
    // Answers the closing question. The last case deleted C, so the saved file holds A and B only.
    services.answers.push_back(IDYES);
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"A", "ua", "da", "B", "ub", "db"}));
}

TEST_F(ModifierTest, NothingSelectedGivesTheErrorBox) {
    // Nothing has been clicked since Start, so each of the two commands must raise one box.
    Choose("EffaerleLienSelectionn1");
    Choose("ModifierLeLien1");
    ASSERT_EQ(services.boxes.size(), 2u);
    for (const auto& box : services.boxes) {
        EXPECT_EQ(box.text, "Tu doit d'abord selectionner un Lien !!");
        EXPECT_EQ(box.caption, "erreur !");
        EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(box.owner, form->Handle());
    }
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_TRUE(W("PanModifier")->isHidden());
}

TEST_F(ModifierTest, ModifyCompletesStoresAndShowsTheUrl) {
    // isVisible is true only when the window is shown too; tests that check only isHidden can do
    // without this.
    form->ShowWindow();
    ClickName(1);
    Choose("ModifierLeLien1");
    EXPECT_TRUE(W("PanModifier")->isVisible());
    EXPECT_FALSE(Pages().Enabled());
    EXPECT_EQ(ToAnsi(W<QLineEdit>("EditaModifier")->text()), "ub");
    // The panel covers the lower part of the window, below the names.
    EXPECT_EQ(W("PanModifier")->geometry(), QRect(6, 202, 401, 113));
    // The geometry above is relative to the parent, so the parent is checked as well.
    EXPECT_EQ(W("PanModifier")->parentWidget(),
              static_cast<QMainWindow*>(Window())->centralWidget());

    W<QLineEdit>("EditaModifier")->setText(QStringLiteral("nouveau.example"));
    QTest::mouseClick(W("Button2"), Qt::LeftButton);
    EXPECT_EQ(Urls().Get(1), "http://nouveau.example");
    EXPECT_EQ(ToAnsi(W<QLineEdit>("EditaModifier")->text()), "http://nouveau.example");
    EXPECT_EQ(UrlLabel(), "http://nouveau.example");
    EXPECT_EQ(DescriptionLabel(), "db");
    EXPECT_EQ(ListNom().Items().Get(1), "B");
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    EXPECT_TRUE(W("PanModifier")->isHidden());
    EXPECT_TRUE(Pages().Enabled());

    // The change is still unsaved, so closing raises the question.
    EXPECT_TRUE(Window()->close());
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Sauvegarde");
}

TEST_F(ModifierTest, EnterPressesModifierOnlyWhileThePanelShows) {
    form->ShowWindow();
    QApplication::setActiveWindow(Window());
    ClickName(0);
    // With the panel closed, Enter in the list must not modify the link.
    QTest::keyClick(ListView(), Qt::Key_Return);
    EXPECT_EQ(form->Book().ListeModifiee, "");

    Choose("ModifierLeLien1");
    W("EditaModifier")->setFocus();
    W<QLineEdit>("EditaModifier")->setText(QStringLiteral("HTTP://Garde.example"));
    QTest::keyClick(W("EditaModifier"), Qt::Key_Return);
    EXPECT_EQ(Urls().Get(0), "HTTP://Garde.example");
    EXPECT_TRUE(W("PanModifier")->isHidden());
}

TEST_F(ModifierTest, AnnulerChangesNothing) {
    ClickName(2);
    Choose("ModifierLeLien1");
    W<QLineEdit>("EditaModifier")->setText(QStringLiteral("autre"));
    // Button3 drops the typed text and enables the pages again.
    QTest::mouseClick(W("Button3"), Qt::LeftButton);
    EXPECT_EQ(Urls().Get(2), "uc");
    EXPECT_EQ(UrlLabel(), "uc");
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_TRUE(W("PanModifier")->isHidden());
    EXPECT_TRUE(Pages().Enabled());
}

// An empty field, or one of blanks only, is a URL missing: the error box,
// the panel stays with the field to type in, the link keeps its URL.
TEST_F(ModifierTest, AMissingUrlIsRefused) {
    form->ShowWindow();
    // Nothing, spaces, then a tab, a space and a no-break space.
    for (const QString& typed : {QString(), QStringLiteral("   "), QStringLiteral("\t \u00A0")}) {
        services.Clear();
        ClickName(0);
        Choose("ModifierLeLien1");
        W<QLineEdit>("EditaModifier")->setText(typed);
        C<TButton>("Button2").Click();
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, "Vous devez entrer une Url !");
        EXPECT_EQ(services.boxes[0].caption, "erreur !");
        EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(Urls().Get(0), "ua");
        EXPECT_TRUE(W("PanModifier")->isVisible());
        // Closes the panel, which disables the pages while it shows, so the next round can click a
        // name.
        C<TButton>("Button3").Click();
    }
}

// The panel opens with the focus in its field and the URL selected, ready to
// be typed over, whether the menu was opened by mouse or by keyboard.
TEST_F(ModifierTest, ThePanelOpensReadyToTypeOver) {
    form->ShowWindow();
    // A field has the keyboard focus only in the active window.
    QApplication::setActiveWindow(Window());
    ClickName(1);
    Choose("ModifierLeLien1");
    EXPECT_TRUE(W("EditaModifier")->hasFocus());
    EXPECT_EQ(W<QLineEdit>("EditaModifier")->selectedText(), QStringLiteral("ub"));
    // Typed without clearing the field first: had "ub" not been selected, the new text would have
    // joined it instead of replacing it.
    QTest::keyClicks(W("EditaModifier"), "neuf.example");
    QTest::keyClick(W("EditaModifier"), Qt::Key_Return);
    EXPECT_EQ(Urls().Get(1), "http://neuf.example");
}

} // namespace
