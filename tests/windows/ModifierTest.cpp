// Delete and modify through the name list's context menu.
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class ModifierTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteFileBytes(DataFile(), Crlf({"A", "ua", "da", "B", "ub", "db", "C", "uc", "dc"}));
        Start();
    }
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
    const Case cases[] = {
        {0, {"B", "C"}, {"ub", "uc"}, {"db", "dc"}},
        {1, {"A", "C"}, {"ua", "uc"}, {"da", "dc"}},
        {2, {"A", "B"}, {"ua", "ub"}, {"da", "db"}},
    };
    for (const Case& c : cases) {
        Restart();
        ClickName(c.index);
        form->EffaerleLienSelectionn1->trigger();
        EXPECT_EQ(Column(form->ListNom->Items()), c.names);
        EXPECT_EQ(Column(form->ListUrl), c.urls);
        EXPECT_EQ(Column(form->ListDescription), c.descriptions);
        EXPECT_EQ(form->Book().ListeModifiee, "oui");
        EXPECT_EQ(form->ListNom->ItemIndex(), -1);
        // The labels still show the deleted link, and its URL still opens
        // (after the question an address without a scheme asks).
        EXPECT_EQ(UrlLabel(), "u" + std::string(1, char('a' + c.index)));
        services.answers.push_back(IDYES);
        QTest::mouseClick(form->LabelUrl, Qt::LeftButton);
        EXPECT_EQ(services.shells.back().file, UrlLabel());
    }
    services.answers.push_back(IDYES);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"A", "ua", "da", "B", "ub", "db"}));
}

TEST_F(ModifierTest, NothingSelectedGivesTheErrorBox) {
    form->EffaerleLienSelectionn1->trigger();
    form->ModifierLeLien1->trigger();
    ASSERT_EQ(services.boxes.size(), 2u);
    for (const auto& box : services.boxes) {
        EXPECT_EQ(box.text, "Tu doit d'abord selectionner un Lien !!");
        EXPECT_EQ(box.caption, "erreur !");
        EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(box.owner, ToHwnd(form.get()));
    }
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_TRUE(form->PanModifier->isHidden());
}

TEST_F(ModifierTest, ModifyCompletesStoresAndShowsTheUrl) {
    form->show();
    ClickName(1);
    form->ModifierLeLien1->trigger();
    EXPECT_TRUE(form->PanModifier->isVisible());
    EXPECT_FALSE(form->PageControl1->isEnabled());
    EXPECT_EQ(ToAnsi(form->EditaModifier->text()), "ub");
    // The panel covers the lower part of the window, below the names.
    EXPECT_EQ(form->PanModifier->geometry(), QRect(6, 202, 401, 113));
    EXPECT_EQ(form->PanModifier->parentWidget(), form->centralWidget());

    form->EditaModifier->setText(QStringLiteral("nouveau.example"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(form->ListUrl.Get(1), "http://nouveau.example");
    EXPECT_EQ(ToAnsi(form->EditaModifier->text()), "http://nouveau.example");
    EXPECT_EQ(UrlLabel(), "http://nouveau.example");
    EXPECT_EQ(DescriptionLabel(), "db");
    EXPECT_EQ(form->ListNom->Items().Get(1), "B");
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    EXPECT_TRUE(form->PanModifier->isHidden());
    EXPECT_TRUE(form->PageControl1->isEnabled());

    EXPECT_TRUE(form->close());
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Sauvegarde");
}

TEST_F(ModifierTest, EnterPressesModifierOnlyWhileThePanelShows) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ClickName(0);
    QTest::keyClick(form->ListNom, Qt::Key_Return);
    EXPECT_EQ(form->Book().ListeModifiee, "");

    form->ModifierLeLien1->trigger();
    form->EditaModifier->setFocus();
    form->EditaModifier->setText(QStringLiteral("HTTP://Garde.example"));
    QTest::keyClick(form->EditaModifier, Qt::Key_Return);
    EXPECT_EQ(form->ListUrl.Get(0), "HTTP://Garde.example");
    EXPECT_TRUE(form->PanModifier->isHidden());
}

TEST_F(ModifierTest, AnnulerChangesNothing) {
    ClickName(2);
    form->ModifierLeLien1->trigger();
    form->EditaModifier->setText(QStringLiteral("autre"));
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->ListUrl.Get(2), "uc");
    EXPECT_EQ(UrlLabel(), "uc");
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_TRUE(form->PanModifier->isHidden());
    EXPECT_TRUE(form->PageControl1->isEnabled());
}

TEST_F(ModifierTest, EmptyFieldStoresThePrefixAlone) {
    ClickName(0);
    form->ModifierLeLien1->trigger();
    form->EditaModifier->clear();
    form->Button2Click();
    EXPECT_EQ(form->ListUrl.Get(0), "http://");
    EXPECT_EQ(UrlLabel(), "http://");
}

} // namespace
