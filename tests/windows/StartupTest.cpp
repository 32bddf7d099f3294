// The program's life: start-up, the options restored, the close query.
#include "MainFormFixture.h"
#include "common/MakerAddresses.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <filesystem>

TEST_F(MainFormTest, FirstStartCreatesTheFileTheKeyAndShowsTheDefaultLink) {
    Start();
    const std::string file = ReadFileBytes(DataFile());
    ASSERT_EQ(file.rfind("Zorlaque\r\n" + std::string(DefaultEntryUrl) + "\r\n", 0), 0u) << file;
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");

    const std::string reg = ReadFileBytes(RegFile());
    EXPECT_NE(reg.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]"), std::string::npos);
    EXPECT_EQ(reg.find('='), std::string::npos) << "no value is written: " << reg;

    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Name(0), "Zorlaque");
    EXPECT_EQ(ListNom().ItemIndex(), -1);
    EXPECT_FALSE(CheckBox("CheckBoxOnTop").Checked());
    EXPECT_FALSE(CheckBox("CheckBoxSauveToujours").Checked());
    EXPECT_TRUE(Window()->windowTitle().endsWith(QStringLiteral("Dodev_Kyo   v  1.5")))
        << Window()->windowTitle().toStdString();
    EXPECT_EQ(Window()->windowTitle(),
              QStringLiteral("Stockez vos Viriv avec   Dodev_Kyo   v  1.5"));
    EXPECT_EQ(form->Book().FichierDodev, DataFile());
    EXPECT_EQ(form->CheminSauvegarde(), DataFile());
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_TRUE(services.beeps.empty());
}

TEST_F(MainFormTest, TickingABoxWritesAtOnceAndARestartRestoresIt) {
    Start();
    W<QCheckBox>("CheckBoxOnTop")->click();
    EXPECT_NE(ReadFileBytes(RegFile()).find("\"OnTop\"=\"1\""), std::string::npos);
    ASSERT_FALSE(services.windowPositions.empty());
    EXPECT_EQ(services.windowPositions.back().insertAfter, HWND_TOPMOST);

    W<QCheckBox>("CheckBoxSauveToujours")->click();
    EXPECT_NE(ReadFileBytes(RegFile()).find("\"SauveToujours\"=\"1\""), std::string::npos);
    EXPECT_EQ(form->Book().SauvegardeAuto, "oui");

    Restart();
    EXPECT_TRUE(CheckBox("CheckBoxOnTop").Checked());
    EXPECT_TRUE(CheckBox("CheckBoxSauveToujours").Checked());
    EXPECT_EQ(form->Book().SauvegardeAuto, "oui");
    EXPECT_EQ(services.windowPositions.back().insertAfter, HWND_TOPMOST);

    W<QCheckBox>("CheckBoxOnTop")->click();
    EXPECT_NE(ReadFileBytes(RegFile()).find("\"OnTop\"=\"0\""), std::string::npos);
    EXPECT_EQ(services.windowPositions.back().insertAfter, HWND_NOTOPMOST);
    EXPECT_EQ(services.windowPositions.back().flags, SWP_SHOWWINDOW);
}

TEST_F(MainFormTest, AStoredOneIsWrittenBackAtStartUp) {
    // "1" stored with a NUL after it reads as "1"; the write-back stores plain text.
    WriteReg("\"OnTop\"=hex(1):31,00,00\r\n\"SauveToujours\"=\" 1\"\r\n");
    Start();
    EXPECT_TRUE(CheckBox("CheckBoxOnTop").Checked());
    EXPECT_FALSE(CheckBox("CheckBoxSauveToujours").Checked());
    EXPECT_EQ(form->Book().SauvegardeAuto, "");
    const std::string reg = ReadFileBytes(RegFile());
    EXPECT_NE(reg.find("\"OnTop\"=\"1\""), std::string::npos) << reg;
    EXPECT_NE(reg.find("\"SauveToujours\"=\" 1\""), std::string::npos) << reg;
}

TEST_F(MainFormTest, TheStoredPathIsUsed) {
    const std::string other = TestHome() + "/ailleurs/dodev.dat";
    WriteFileBytes(other, Crlf({"Un", "http://un.example", "premier"}));
    WriteReg("\"sauvegarde\"=\"" + other + "\"\r\n");
    Start();
    EXPECT_EQ(form->Book().FichierDodev, other);
    EXPECT_EQ(ToAnsi(W<QLineEdit>("EditSauvegarde")->text()), other);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Name(0), "Un");
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

// A value of the wrong type is reported, then counted as absent: the book
// still loads and saves go to the file shown.
TEST_F(MainFormTest, ASettingOfTheWrongTypeIsShownAndStartUpGoesOn) {
    WriteFileBytes(DataFile(), Crlf({"Un", "u", "d"}));
    WriteReg("\"OnTop\"=dword:00000001\r\n\"SauveToujours\"=\"1\"\r\n");
    Start();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Invalid data type for 'OnTop'");
    EXPECT_EQ(services.boxes[0].caption, "Dodev_Kyo   par   Zorlaque");
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(CheckBox("CheckBoxOnTop").Checked());
    EXPECT_TRUE(CheckBox("CheckBoxSauveToujours").Checked()) << "the later steps ran";
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Name(0), "Un");
    EXPECT_EQ(form->Book().FichierDodev, DataFile());
    EXPECT_EQ(ToAnsi(W<QLineEdit>("EditSauvegarde")->text()), DataFile());

    Choose("Sauvermesliensactuel1");
    EXPECT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Un", "u", "d"}));
}

TEST_F(MainFormTest, AFolderWhereTheDataFileShouldBeLeavesTheBookEmpty) {
    const std::string unreadable = TestHome() + "/illisible/dodev.dat";
    std::filesystem::create_directories(unreadable); // a folder where the file should be
    WriteReg("\"sauvegarde\"=\"" + unreadable + "\"\r\n");
    Start();
    // A folder is not a file: start-up treats it as a first run, which cannot create it.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Cannot create file " + unreadable + ".");
    EXPECT_EQ(Count(), 0);
}

TEST_F(MainFormTest, ClosingWithoutChangeWritesNothing) {
    const std::string handMade = "Un\nhttp://un.example\npremier\n";
    WriteFileBytes(DataFile(), handMade);
    Start();
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(ReadFileBytes(DataFile()), handMade);
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(MainFormTest, ClosingWithAutoSaveWritesWithoutAsking) {
    WriteFileBytes(DataFile(), "Un\nhttp://un.example\npremier\n");
    WriteReg("\"SauveToujours\"=\"1\"\r\n");
    Start();
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Un", "http://un.example", "premier"}));
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(services.beeps, std::vector<UINT>{0});
    EXPECT_EQ(services.sleeps, std::vector<DWORD>{100});
}

TEST_F(MainFormTest, ClosingAfterAChangeAsksAndYesWritesNoDoesNot) {
    for (const int answer : {IDNO, IDYES}) {
        WriteFileBytes(DataFile(), Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
        if (form) {
            Restart();
        } else {
            Start();
        }
        ListNom().SetItemIndex(0);
        Choose("EffaerleLienSelectionn1");
        services.answers.push_back(answer);
        EXPECT_TRUE(Window()->close());
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, "Votre Liste de Viriv \xE0 changer\r\r");
        EXPECT_EQ(services.boxes[0].caption, "Sauvegarde");
        EXPECT_EQ(services.boxes[0].type, MB_ICONQUESTION | MB_YESNO);
        EXPECT_EQ(ReadFileBytes(DataFile()), answer == IDYES
                                                 ? Crlf({"Deux", "u2", "d2"})
                                                 : Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
    }
}

// A save that cannot succeed keeps the window open, then asks whether to quit
// without saving: "Non" (the default) stays, "Oui" quits and writes nothing.
TEST_F(MainFormTest, AFailedSaveOnClosingOffersToQuitWithoutSaving) {
    WriteReg("\"SauveToujours\"=\"1\"\r\n");
    Start();
    form->Book().FichierDodev = TestHome() + "/manquant/dodev.dat";
    EXPECT_FALSE(Window()->close());
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].text, "Cannot create file " + form->Book().FichierDodev + ".");
    EXPECT_EQ(services.boxes[0].caption, "Dodev_Kyo   par   Zorlaque");
    EXPECT_EQ(services.boxes[1].caption, "Sauvegarde");
    EXPECT_EQ(services.boxes[1].type, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2);
    EXPECT_NE(services.boxes[1].text.find("sans sauvegarder"), std::string::npos);

    services.answers = {IDOK, IDCANCEL};
    EXPECT_FALSE(Window()->close()) << "putting the question away is not a yes";

    services.answers = {IDOK, IDYES};
    EXPECT_TRUE(Window()->close());
    EXPECT_FALSE(std::filesystem::exists(TestHome() + "/manquant"));

    // Turning auto-save off lets it close without a word.
    Restart();
    form->Book().FichierDodev = TestHome() + "/manquant/dodev.dat";
    W<QCheckBox>("CheckBoxSauveToujours")->click();
    services.Clear();
    EXPECT_TRUE(Window()->close());
    EXPECT_TRUE(services.boxes.empty());
}

// Escape or the box's close button on the closing question mean "not now":
// the window stays, nothing is written, the change stays pending.
TEST_F(MainFormTest, PuttingTheClosingQuestionAwayKeepsEverything) {
    WriteFileBytes(DataFile(), Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
    Start();
    ListNom().SetItemIndex(0);
    Choose("EffaerleLienSelectionn1");
    services.answers.push_back(IDCANCEL);
    EXPECT_FALSE(Window()->close());
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    EXPECT_EQ(Count(), 1);
}

// Another program wrote the data file since the book read it: saving asks
// first, "Non" (the default) writes nothing and keeps the change pending.
// Another program wrote the file since the window read it: the save merges
// its links with the window's changes instead of asking which side to lose.
// A file that cannot be read whole still stops the save with the question.
TEST_F(MainFormTest, AFileChangedOnDiskIsMergedNotReplaced) {
    WriteFileBytes(DataFile(), Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
    Start();
    ListNom().SetItemIndex(0);
    Choose("EffaerleLienSelectionn1");
    WriteFileBytes(DataFile(),
                   Crlf({"Un", "u1", "d1", "Deux", "u2", "d2", "Ajout", "d'un", "autre"}));

    Choose("Sauvermesliensactuel1");
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Deux", "u2", "d2", "Ajout", "d'un", "autre"}));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(form->Book().ListeModifiee, "");

    // Theirs read only up to a NUL: the old question, "Non" writes nothing.
    Delete(0);
    const std::string partial = std::string("Ajout\r\nd'un\r\nau\0tre\r\n", 19);
    WriteFileBytes(DataFile(), partial);
    Choose("Sauvermesliensactuel1");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Sauvegarde");
    EXPECT_EQ(services.boxes[0].type, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_NE(services.boxes[0].text.find(DataFile()), std::string::npos);
    EXPECT_EQ(ReadFileBytes(DataFile()), partial);
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
}

// A stored path this system cannot have is never resolved against the
// working folder: the default path is used.
TEST_F(MainFormTest, AStoredWindowsPathKeepsTheDefault) {
    WriteReg("\"sauvegarde\"=\"C:\\\\Donn\xE9"
             "es\\\\dodev.dat\"\r\n");
    Start();
    EXPECT_EQ(form->Book().FichierDodev, DataFile());
    EXPECT_EQ(Name(0), "Zorlaque");
    EXPECT_TRUE(services.boxes.empty());
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
        EXPECT_EQ(entry.path().filename().string().find("dodev.dat"), std::string::npos)
            << entry.path();
    }
}

TEST_F(MainFormTest, HandMadeLineEndsLoadAndSaveBackCanonical) {
    WriteFileBytes(DataFile(),
                   std::string("Un\rhttp://un\n\nDeux\r\nu2\n\rfin") + std::string("\0apres", 6));
    Start();
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Name(0), "Un");
    EXPECT_EQ(Name(1), "Deux");
    EXPECT_EQ(Name(2), "fin");
    Choose("Sauvermesliensactuel1");
    EXPECT_EQ(ReadFileBytes(DataFile()),
              Crlf({"Un", "http://un", "", "Deux", "u2", "", "fin", "", ""}));
    EXPECT_EQ(services.beeps, (std::vector<UINT>{0, 0}));
}

TEST_F(MainFormTest, TheMenuCommands) {
    Start();
    Choose("moi1");
    EXPECT_EQ(Pages().ActivePageIndex(), 2);
    Choose("MonSite1");
    ASSERT_EQ(services.shells.size(), 1u);
    EXPECT_EQ(services.shells[0].verb, "open");
    EXPECT_EQ(services.shells[0].file, MakerPersonalSite);
    EXPECT_EQ(services.shells[0].showCommand, SW_SHOWNORMAL);
    EXPECT_EQ(Window()->findChild<QMenu*>("Outils1")->title(), QStringLiteral("   Sauver   "));
    EXPECT_EQ(Window()->findChild<QMenu*>("propos1")->title(), QStringLiteral("   à propos"));
}

TEST_F(MainFormTest, TheFrame) {
    Start();
    EXPECT_EQ(static_cast<QMainWindow*>(Window())->centralWidget()->size(), QSize(415, 340));
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());
    EXPECT_FALSE(Window()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(Window()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Pages().ActivePageIndex(), 0);
    EXPECT_EQ(WidgetOf(*Pages().Pages(0))->size(), QSize(407, 314));
    // Loading kyoOnTop1 with OnTop off acted on the window while it was built.
    ASSERT_FALSE(services.windowPositions.empty());
    EXPECT_EQ(services.windowPositions.front().insertAfter, HWND_NOTOPMOST);
    EXPECT_EQ(services.windowPositions.front().window, form->Handle());
}

// What start-up could not read is said once, in a box of its own, and the
// window goes on with what it has: a data file read only up to a NUL, a
// settings file that cannot be parsed.
TEST_F(MainFormTest, WhatStartUpCouldNotReadIsSaidOnce) {
    WriteFileBytes(DataFile(), std::string("Un\r\nu1\r\nd1\r\nDeux\r\nu\0"
                                           "2\r\nd2\r\n",
                                           24));
    WriteFileBytes(RegFile(), "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]"
                              "\r\n\"OnTop\"=\"1\r\n");
    Start();
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(services.boxes[1].type, MB_OK | MB_ICONWARNING);
    EXPECT_NE(services.boxes[1].text.find("lu qu'en partie"), std::string::npos)
        << services.boxes[1].text;
    EXPECT_NE(services.boxes[1].text.find(DataFile() + ".nonlu"), std::string::npos);
    EXPECT_EQ(Count(), 2);
    EXPECT_NE(ReadFileBytes(RegFile()).find("\"OnTop\"=\"1\r\n"), std::string::npos)
        << "the settings file is left as it is";
}

// A backup that cannot be made is said; the book itself is saved.
TEST_F(MainFormTest, ABackupThatCannotBeMadeIsSaidAndTheBookSaved) {
    WriteFileBytes(DataFile(), Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
    Start();
    std::filesystem::create_directory(DataFile() + ".bak");
    Delete(0);
    Choose("Sauvermesliensactuel1");
    EXPECT_EQ(ReadFileBytes(DataFile()), Crlf({"Deux", "u2", "d2"}));
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_NE(services.boxes[0].text.find(DataFile() + ".bak"), std::string::npos)
        << services.boxes[0].text;
    EXPECT_EQ(services.boxes[0].type, MB_OK | MB_ICONERROR);
}

// The window follows its data file: with nothing unsaved the list simply
// shows what another program wrote, the selected name staying selected and
// the search's text as it was; with unsaved changes the two are merged and
// the book stays modified.
TEST_F(MainFormTest, TheWindowFollowsItsFile) {
    WriteFileBytes(DataFile(), Crlf({"Un", "u1", "d1", "Deux", "u2", "d2"}));
    Start();
    W<QLineEdit>("EditCherche")->setText(QStringLiteral("de"));
    ASSERT_EQ(ListNom().ItemIndex(), 1);

    // Replaced by a rename, as careful writers do.
    WriteFileBytes(DataFile() + ".autre",
                   Crlf({"Z\xE9ro", "u0", "d0", "Un", "u1", "d1", "Deux", "u2", "d2"}));
    std::filesystem::rename(DataFile() + ".autre", DataFile());
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 3, 2000);
    EXPECT_EQ(ListNom().ItemIndex(), 2);
    EXPECT_EQ(Name(2), "Deux");
    EXPECT_EQ(UrlLabel(), "u2");
    EXPECT_EQ(W<QLineEdit>("EditCherche")->text(), QStringLiteral("de"));
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_TRUE(services.boxes.empty());

    Delete(0);
    WriteFileBytes(DataFile(), Crlf({"Z\xE9ro", "u0", "d0", "Un", "u1", "d1", "Deux", "u2", "d2",
                                     "Trois", "u3", "d3"}));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 3, 2000);
    EXPECT_EQ(Name(2), "Trois");
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    Choose("Sauvermesliensactuel1");
    EXPECT_EQ(ReadFileBytes(DataFile()),
              Crlf({"Un", "u1", "d1", "Deux", "u2", "d2", "Trois", "u3", "d3"}));
    EXPECT_TRUE(services.boxes.empty());
}
