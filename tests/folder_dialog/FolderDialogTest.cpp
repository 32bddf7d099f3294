// The folder dialog: its layout, where it shows, and "Ok" and "Annuler"
// clicked on the real buttons.
#include "DialogFixture.h"

#include <QCheckBox>
#include <QScreen>

namespace fs = std::filesystem;

namespace {

TEST_F(FolderDialogTest, LayoutAsDesigned) {
    StartWithDialog();
    EXPECT_TRUE(DialogWindow()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(DialogWindow()->size(), QSize(259, 274));
    EXPECT_EQ(DialogWindow()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(DialogWindow()->isVisible());

    EXPECT_EQ(DriveBoxWidget()->geometry(), QRect(8, 10, 243, 19));
    EXPECT_EQ(DriveBox().DirList(), &DirList());
    EXPECT_EQ(DirListWidget()->geometry(), QRect(7, 29, 244, 199));
    EXPECT_EQ(DirListWidget()->palette().color(QPalette::Base), QColor(160, 160, 164));
    EXPECT_EQ(DirList().ItemHeight(), 16);

    struct Button {
        TAOLButton* button;
        QRect bounds;
        std::string caption;
        TColor color, raiseColor;
    };
    const Button buttons[] = {
        {&Aol("AOLButton1"), {7, 229, 245, 23}, "Ok", 10840372, 14131850},
        {&Aol("AOLButton2"), {48, 251, 162, 23}, "Annuler", RGBToColor(128, 0, 128), clGray},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->Parent(), dialog);
        EXPECT_EQ(WidgetOf(*b.button)->geometry(), b.bounds);
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->Color(), b.color);
        EXPECT_EQ(b.button->RaiseColor(), b.raiseColor);
        EXPECT_TRUE(b.button->Enabled());
        EXPECT_EQ(b.button->Font().Name(), "Arial");
        EXPECT_EQ(b.button->Font().Height(), 11);
        EXPECT_EQ(b.button->Font().Color(), clWhite);
        EXPECT_EQ(b.button->Font().Style(), TFontStyles{fsBold});
        EXPECT_TRUE(b.button->ShowHint());
        EXPECT_FALSE(b.button->ParentShowHint());
        EXPECT_EQ(WidgetOf(*b.button)->focusPolicy(), Qt::NoFocus);
    }

    // The list has the focus first; Tab goes to the drive box and back,
    // passing over the buttons.
    Show();
    EXPECT_EQ(QApplication::focusWidget(), DirListWidget());
    QTest::keyClick(DirListWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), DriveBoxWidget());
    QTest::keyClick(DriveBoxWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), DirListWidget());
}

TEST_F(FolderDialogTest, ShowsCentredAlwaysAtThatPlaceAndAboveAMainWindowKeptOnTop) {
    StartWithDialog();
    Show();
    const QRect screen = DialogWindow()->screen()->availableGeometry();
    const QPoint place = DialogWindow()->pos();
    EXPECT_EQ(DialogWindow()->frameGeometry().center(), screen.center());
    EXPECT_FALSE(DialogWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Annuler();

    // The main window moving does not take the dialog along.
    Window()->move(Window()->pos() + QPoint(50, 30));
    W<QCheckBox>("CheckBoxOnTop")->click();
    ASSERT_TRUE(form->OnTop());
    Show();
    EXPECT_EQ(DialogWindow()->pos(), place);
    EXPECT_TRUE(DialogWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(DialogWindow()->windowFlags().testFlag(Qt::FramelessWindowHint));
    Annuler();

    W<QCheckBox>("CheckBoxOnTop")->click();
    Show();
    EXPECT_EQ(DialogWindow()->pos(), place);
    EXPECT_FALSE(DialogWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FolderDialogTest, StartsOnTheDataFilesFolderOrOneThatOpens) {
    StartWithDialog();
    const std::pair<std::string, std::string> cases[] = {
        {TestHome() + "/dodev.dat", TestHome()},
        {Folder("a/b") + "/dodev.dat", TestHome() + "/a/b"},
        {"//dodev.dat", "/"},
        {TestHome() + "/parti/loin/dodev.dat", TestHome()}, // missing: nearest that opens
        {"c:\\dodev.dat", TestHome()},                      // no folder part: home
    };
    for (const auto& [path, folder] : cases) {
        form->SetCheminSauvegarde(path);
        MakeDialog();
        EXPECT_EQ(DirList().Directory(), folder) << path;
        EXPECT_EQ(DriveBox().Drive(), "/") << path;
    }
    EXPECT_TRUE(services.boxes.empty());
}

// "Ok" on the folder the list shows: at first the data file's own, then a
// new one (the file in use copied there as last written), then one with its
// own dodev.dat (not overwritten). The unsaved link is dropped each time.
TEST_F(FolderDialogTest, OkMakesTheFoldersFileTheDataFile) {
    const std::string other = Crlf({"Deux", "http://deux.example", "", "Trois", "", "d3"});
    struct Case {
        const char* name;
        std::string folder;   // "" for the one the list starts on
        std::string existing; // the folder's dodev.dat before, if any
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"same folder", "", "", {"Un"}},
        {"new folder", "neuf", "", {"Un"}},
        {"folder with a file", "plein", other, {"Deux", "Trois"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyHome();
        WriteFileBytes(DataFile(), FirstBook());
        const std::string folder = c.folder.empty() ? TestHome() : Folder(c.folder);
        const std::string newPath = folder + "/dodev.dat";
        if (!c.existing.empty()) {
            WriteFileBytes(newPath, c.existing);
        }
        RestartWithDialog();
        AddUnsavedLink("Nouveau");
        Show();
        if (!c.folder.empty()) {
            OpenEntry(folder);
        }
        Ok();

        EXPECT_FALSE(DialogWindow()->isVisible());
        EXPECT_EQ(dialog->ModalResult(), mrOk);
        EXPECT_EQ(State().names, c.names);
        EXPECT_EQ(form->CheminSauvegarde(), newPath);
        EXPECT_EQ(ToAnsi(W<QLineEdit>("EditSauvegarde")->text()), newPath);
        EXPECT_EQ(form->Book().FichierDodev, newPath);
        EXPECT_EQ(StoredPath(), newPath);
        EXPECT_EQ(form->Book().ListeModifiee, ""); // the book is the file's: nothing left to save
        EXPECT_EQ(form->Book().ListTemp.Count(), 0);
        EXPECT_EQ(ReadFileBytes(DataFile()), FirstBook());
        EXPECT_EQ(ReadFileBytes(newPath), c.existing.empty() ? FirstBook() : c.existing);
        // The question came first, owned by the dialog, and was answered No.
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].text, "Votre Liste de Viriv \xE0 changer\r\r");
        EXPECT_EQ(services.boxes[0].caption, "Sauvegarde");
        EXPECT_EQ(services.boxes[0].type, MB_ICONQUESTION | MB_YESNO);
        EXPECT_EQ(services.boxes[0].owner, dialog->Handle());
    }
}

TEST_F(FolderDialogTest, AHighlightedFolderIsNotTheOneOkUses) {
    const std::string folder = Folder("voisin");
    StartWithDialog();
    Show();
    ClickEntry(folder);
    EXPECT_EQ(DirList().Directory(), TestHome());
    Ok();
    EXPECT_EQ(form->Book().FichierDodev, DataFile());
    EXPECT_FALSE(fs::exists(folder + "/dodev.dat"));
    EXPECT_TRUE(services.boxes.empty()); // nothing unsaved: no question
}

TEST_F(FolderDialogTest, AfterOkSavingWritesTheNewFileAndTheNextStartUsesIt) {
    const std::string folder = Folder("ailleurs");
    const std::string newPath = folder + "/dodev.dat";
    StartWithDialog();
    Show();
    OpenEntry(folder);
    Ok();
    ASSERT_EQ(form->Book().FichierDodev, newPath);

    AddUnsavedLink("Deux");
    Choose("Sauvermesliensactuel1");
    EXPECT_EQ(ReadFileBytes(newPath), FirstBook() + Crlf({"Deux", "http://Deux.example", ""}));
    EXPECT_EQ(ReadFileBytes(DataFile()), FirstBook());
    EXPECT_EQ(form->Book().ListeModifiee, "");

    RestartWithDialog();
    EXPECT_EQ(form->Book().FichierDodev, newPath);
    EXPECT_EQ(form->CheminSauvegarde(), newPath);
    EXPECT_EQ(State().names, (std::vector<std::string>{"Un", "Deux"}));
    EXPECT_EQ(DirList().Directory(), folder);
}

TEST_F(FolderDialogTest, AnnulerChangesNothingAndEachShowingStartsWhereTheListWasLeft) {
    const std::string first = Folder("premier");
    const std::string second = Folder("premier/second");
    StartWithDialog();
    AddUnsavedLink("Deux");
    const BookState before = State();

    Show();
    OpenEntry(first);
    OpenEntry(second);
    Annuler();
    EXPECT_FALSE(DialogWindow()->isVisible());
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(fs::exists(second + "/dodev.dat"));
    EXPECT_TRUE(services.boxes.empty());

    Show();
    EXPECT_EQ(DirList().Directory(), second);
    EXPECT_EQ(DirListWidget()->currentItem()->text(), QStringLiteral("second"));
    services.answers.push_back(IDNO);
    Ok();
    EXPECT_EQ(form->Book().FichierDodev, second + "/dodev.dat");

    Show();
    EXPECT_EQ(DirList().Directory(), second);
}

TEST_F(FolderDialogTest, TheModalShowingEndsWithEitherButton) {
    const std::string folder = Folder("modal");
    StartWithDialog();
    form->ShowWindow();

    ShowModalAndRun([&] {
        EXPECT_TRUE(DialogWindow()->isModal());
        EXPECT_TRUE(DialogWindow()->isVisible());
        Annuler();
    });
    EXPECT_EQ(form->Book().FichierDodev, DataFile());

    ShowModalAndRun([&] {
        OpenEntry(folder);
        Ok();
    });
    EXPECT_EQ(form->Book().FichierDodev, folder + "/dodev.dat");
    EXPECT_EQ(ToAnsi(W<QLineEdit>("EditSauvegarde")->text()), folder + "/dodev.dat");

    // An error keeps it open; "Annuler" still ends it. A folder where the
    // file should be cannot be read as one.
    const std::string blocked = folder + "/bloque";
    fs::create_directories(blocked + "/dodev.dat");
    ShowModalAndRun([&] {
        OpenEntry(blocked);
        Ok();
        EXPECT_TRUE(DialogWindow()->isVisible());
        Annuler();
    });
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Cannot open file " + blocked + "/dodev.dat.");
}

// The root's path is "//dodev.dat": the folder and the name are joined with
// no check for the separator at the folder's end. ("Ok" itself is not
// pressed: a test never writes outside its own folders.)
TEST_F(FolderDialogTest, OkOnTheRootJoinsWithTwoSeparators) {
    StartWithDialog();
    Show();
    OpenEntry("/");
    EXPECT_EQ(DirList().Directory(), "/");
    EXPECT_EQ(dialog->NouveauChemin(), "//dodev.dat");
}

} // namespace
