// The log-off handler the program's entry wires up: the close query once, no
// question when none may be asked, never a quit of its own.
#include "../windows/MainFormFixture.h"
#include "app/Entry.h"
#include "windows/RepertoireForm.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class LogOffTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteFileBytes(DataFile(), Book);
        Start();
        dialog = std::make_unique<TForm1>(*form);
        WireApplication(*form, *dialog);
        form->ShowWindow();
        // An unsaved change: the question has something to ask.
        ListNom().SetItemIndex(0);
        Choose("EffaerleLienSelectionn1");
    }
    // Runs the handler the entry wires up; true when it refused the log-off.
    bool LogOff(bool interaction) { return !Application().OnQueryEndSession(interaction); }
    void TearDown() override {
        Application().OnQueryEndSession = nullptr;
        dialog.reset();
        MainFormTest::TearDown();
    }
    const std::string Book = Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"});
    std::unique_ptr<TForm1> dialog;
};

TEST_F(LogOffTest, AsksOnceAndLetsTheSessionEndTheProgram) {
    services.answers.push_back(IDNO);
    EXPECT_FALSE(LogOff(true));
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Sauvegarde");
    EXPECT_TRUE(Window()->isVisible()) << "the program does not quit by itself";
    EXPECT_EQ(ReadFileBytes(DataFile()), Book);

    // The session then closes the window: no second question.
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(services.boxes.size(), 1u);
}

TEST_F(LogOffTest, ASaveOnYesAndARefusalOnEscape) {
    services.answers.push_back(IDCANCEL);
    EXPECT_TRUE(LogOff(true));
    EXPECT_EQ(form->Book().ListeModifiee, "oui");

    services.answers.push_back(IDYES);
    EXPECT_FALSE(LogOff(true));
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Deux", "u2", "d2"}));
}

TEST_F(LogOffTest, WithoutInteractionSavesOnlyWhenAutoSaveIsOn) {
    EXPECT_FALSE(LogOff(false));
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(ReadFileBytes(DataFile()), Book) << "left as it is on disk";

    W<QCheckBox>("CheckBoxSauveToujours")->click();
    EXPECT_FALSE(LogOff(false));
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Deux", "u2", "d2"}));

    // A save that fails cannot be shown and blocks nothing.
    form->Book().FichierDodev = TestHome() + "/manquant/dodev.dat";
    EXPECT_FALSE(LogOff(false));
    EXPECT_TRUE(services.boxes.empty());
}

// Should the log-off be cancelled by another program, the user goes on
// working; the next close asks again.
TEST_F(LogOffTest, TheAgreementEndsWithTheUsersNextInput) {
    services.answers.push_back(IDNO);
    EXPECT_FALSE(LogOff(true));
    QTest::keyClick(W("EditCherche"), Qt::Key_A);
    services.Clear();
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(services.boxes.size(), 1u);
}

} // namespace
