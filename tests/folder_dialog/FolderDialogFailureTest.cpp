// "Ok" when something fails, and its question about unsaved changes: the
// error shows, the dialog stays open, and the book, the path field,
// FichierDodev and the stored path stay as they were.
#include "DialogFixture.h"

namespace fs = std::filesystem;

namespace {

const char* const OtherKeyOnly = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Autre]\r\n";

TEST_F(FolderDialogTest, EachFailureShowsItsErrorAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(const std::string& newPath)> spoil; // after start-up
        std::string message;                                   // %s: the new path
        bool copyLeft;                                         // the copy stays behind
    };
    const Case cases[] = {
        {"key missing", [&](const std::string&) { WriteFileBytes(RegFile(), OtherKeyOnly); },
         "Failed to set data for 'sauvegarde'", true},
        {"settings file unreadable",
         [&](const std::string&) { WriteFileBytes(RegFile(), "pas un registre\r\n"); },
         "Failed to set data for 'sauvegarde'", true},
        {"data file in use missing, nothing to copy",
         [&](const std::string&) { fs::remove(DataFile()); }, "Cannot open file %s.", false},
        {"a folder named dodev.dat",
         [&](const std::string& newPath) { fs::create_directories(newPath); },
         "Cannot open file %s.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyHome();
        WriteFileBytes(DataFile(), FirstBook());
        const std::string folder = Folder("cible");
        const std::string newPath = folder + "/dodev.dat";
        RestartWithDialog();
        c.spoil(newPath);
        AddUnsavedLink("Deux");
        const BookState before = State();
        services.answers.push_back(IDNO);
        Show();
        OpenEntry(folder);
        Ok();

        ASSERT_EQ(services.boxes.size(), 2u);
        std::string message = c.message;
        if (const auto at = message.find("%s"); at != std::string::npos) {
            message.replace(at, 2, newPath);
        }
        EXPECT_EQ(services.boxes[1].text, message);
        EXPECT_EQ(services.boxes[1].caption, "Dodev_Kyo   par   Zorlaque");
        EXPECT_EQ(services.boxes[1].type, MB_OK | MB_ICONERROR);
        EXPECT_TRUE(DialogWindow()->isVisible());
        EXPECT_EQ(State(), before);
        EXPECT_EQ(form->Book().ListTemp.Count(), 0);
        EXPECT_EQ(fs::is_regular_file(newPath), c.copyLeft);

        // The next start still opens the file that was in use.
        Annuler();
        RestartWithDialog();
        EXPECT_EQ(form->Book().FichierDodev, DataFile());
    }
}

TEST_F(FolderDialogTest, YesSavesTheChangesBeforeMovingOn) {
    const std::string folder = Folder("ailleurs");
    StartWithDialog();
    AddUnsavedLink("Deux");
    services.Clear();
    services.answers.push_back(IDYES);
    Show();
    OpenEntry(folder);
    Ok();

    // The question, then the save with its beep and pause, and no error.
    EXPECT_EQ(services.log,
              (std::vector<std::string>{"MessageBox Sauvegarde", "Beep 0", "Sleep 100"}));
    const std::string saved = FirstBook() + Crlf({"Deux", "http://Deux.example", ""});
    EXPECT_EQ(ReadFileBytes(DataFile()), saved);
    EXPECT_EQ(ReadFileBytes(folder + "/dodev.dat"), saved); // copied after the save
    EXPECT_EQ(State().names, (std::vector<std::string>{"Un", "Deux"}));
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_EQ(form->Book().FichierDodev, folder + "/dodev.dat");
    EXPECT_FALSE(DialogWindow()->isVisible());
}

// Escape or the question's close button: not now. The dialog stays, nothing
// is copied, stored or reloaded, and the change stays pending.
TEST_F(FolderDialogTest, PuttingTheQuestionAwayChangesNothing) {
    const std::string folder = Folder("ailleurs");
    StartWithDialog();
    AddUnsavedLink("Deux");
    const BookState before = State();
    services.answers.push_back(IDCANCEL);
    Show();
    OpenEntry(folder);
    Ok();

    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_TRUE(DialogWindow()->isVisible());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(form->Book().ListeModifiee, "oui");
    EXPECT_FALSE(fs::exists(folder + "/dodev.dat"));
}

// The way out when the data file's folder is gone or cannot be written: the
// save fails and says so, then the book itself, unsaved link included, goes
// to the folder chosen, which becomes the one in use.
TEST_F(FolderDialogTest, AFailedSaveTakesTheBookToTheNewFolder) {
    const std::string folder = Folder("ailleurs");
    StartWithDialog();
    // The data file's place is taken by a folder: the save cannot replace it.
    fs::remove(DataFile());
    fs::create_directory(DataFile());
    AddUnsavedLink("Deux");
    services.answers.push_back(IDYES);
    Show();
    OpenEntry(folder);
    Ok();

    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[1].text, "Cannot create file " + DataFile() + ".");
    EXPECT_FALSE(DialogWindow()->isVisible());
    EXPECT_EQ(ReadFileBytes(folder + "/dodev.dat"),
              Crlf({"Un", "http://un.example", "premier", "Deux", "http://Deux.example", ""}));
    EXPECT_EQ(form->Book().FichierDodev, folder + "/dodev.dat");
    EXPECT_EQ(form->Book().ListeModifiee, "");
    EXPECT_EQ(StoredPath(), folder + "/dodev.dat");
    EXPECT_EQ(Count(), 2);
}

// The folder in use removed while the window runs: "Ok" elsewhere keeps the
// book there instead of failing to copy a file that is gone.
TEST_F(FolderDialogTest, AFolderGoneLeavesTheBookToTheNewOne) {
    const std::string gone = Folder("parti");
    const std::string folder = Folder("nouveau");
    WriteFileBytes(gone + "/dodev.dat", FirstBook());
    WriteReg("\"sauvegarde\"=\"" + gone + "/dodev.dat\"\r\n");
    StartWithDialog();
    fs::remove_all(gone);
    Show();
    OpenEntry(folder);
    Ok();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_FALSE(DialogWindow()->isVisible());
    EXPECT_EQ(ReadFileBytes(folder + "/dodev.dat"), FirstBook());
    EXPECT_EQ(form->Book().FichierDodev, folder + "/dodev.dat");
}

} // namespace
