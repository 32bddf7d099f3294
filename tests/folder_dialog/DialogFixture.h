/*
 * Drives the folder dialog through its real widgets and records what its buttons may change. A
 * test writes the files it needs, calls StartWithDialog or RestartWithDialog, then Show, and then
 * clicks entries and buttons; ShowModalAndRun takes the place of Show when the modal loop itself
 * is under test. The dialog is built on the running main window, so it is made after that window
 * and destroyed before it. State takes a snapshot of the book, the path and the settings file,
 * which tests compare before and after a click.
 */
#pragma once
// The main window and its folder dialog as at program start, in a HOME
// emptied for each test, with a data file of one link.
#include "../windows/MainFormFixture.h"
#include "ButtonComps/AOLButton.h"
#include "platform/gui/FileCtrl.h"
#include "windows/RepertoireForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

// What "Ok" may change, to compare before and after.
struct BookState {
    std::vector<std::string> names, urls, descriptions;
    std::string path, fichier, modifiee, reg;
    // Defaulted, so a field added later is compared as well.
    bool operator==(const BookState&) const = default;
};

// GoogleTest prints states with this when a comparison fails. Urls and descriptions are compared
// but not printed: two texts that look equal mean the difference lies there.
inline std::ostream& operator<<(std::ostream& out, const BookState& state) {
    out << "names:";
    for (const auto& name : state.names) {
        out << " [" << name << "]";
    }
    return out << " path: " << state.path << " FichierDodev: " << state.fichier
               << " ListeModifiee: " << state.modifiee << " reg: " << state.reg;
}

class FolderDialogTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        EmptyHome();
        // Must follow EmptyHome, which would delete it.
        WriteFileBytes(DataFile(), FirstBook());
    }

    static std::string FirstBook() { return Crlf({"Un", "http://un.example", "premier"}); }

    // A clean slate: the test process shares one HOME between its tests.
    static void EmptyHome() {
        for (const auto& entry : std::filesystem::directory_iterator(TestHome())) {
            std::filesystem::remove_all(entry.path());
        }
        std::filesystem::create_directories(TestHome() + "/.config");
    }

    std::string Folder(const std::string& name) const {
        const std::string folder = TestHome() + "/" + name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    void StartWithDialog() {
        Start();
        MakeDialog();
    }
    void RestartWithDialog() {
        Restart();
        MakeDialog();
    }
    // Needs a started main window. On a second call the assignment destroys the previous dialog,
    // so dialog, Form1 and the main window's link must all be set again or they would point to a
    // deleted form.
    void MakeDialog() {
        dialogHeld =
            std::make_unique<TForm1>(*form); // made after the main window, as in the program
        dialog = dialogHeld.get();
        Form1 = dialog;
        form->SetFolderDialog(dialog);
    }
    void TearDown() override {
        // The dialog was given a reference to the main window, so it goes before the base class
        // tears down.
        dialogHeld.reset();
        MainFormTest::TearDown();
    }
    // Not modal: this returns at once and the test goes on clicking in plain sequence.
    void Show() {
        DialogWindow()->show();
        QApplication::setActiveWindow(DialogWindow());
    }

    // ---- the dialog's view ----
    template <class T> T& D(const std::string& name) const {
        return dynamic_cast<T&>(*dialog->FindComponent(name));
    }
    QWidget* DialogWindow() const { return WidgetOf(*dialog); }
    TDirectoryListBox& DirList() const { return D<TDirectoryListBox>("DirectoryListBox1"); }
    QListWidget* DirListWidget() const { return WidgetOf<QListWidget>(DirList()); }
    TDriveComboBox& DriveBox() const { return D<TDriveComboBox>("DriveComboBox1"); }
    QComboBox* DriveBoxWidget() const { return WidgetOf<QComboBox>(DriveBox()); }
    TAOLButton& Aol(const std::string& name) const { return D<TAOLButton>(name); }

    // Press and release over the button, as the mouse does.
    static void Click(TAOLButton* button) {
        QWidget* widget = WidgetOf(*button);
        const QPoint centre = widget->rect().center();
        QTest::mousePress(widget, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    }
    void Ok() { Click(&Aol("AOLButton1")); }
    void Annuler() { Click(&Aol("AOLButton2")); }

    // Compares full paths, so folders of the same name at different depths are not confused.
    // ADD_FAILURE does not end the test; the caller still receives -1.
    int RowOf(const std::string& folder) const {
        for (int row = 0; row < DirList().EntryCount(); ++row) {
            if (DirList().EntryPath(row) == folder) {
                return row;
            }
        }
        ADD_FAILURE() << folder << " is not in the list";
        return -1;
    }
    QPoint EntryCentre(const std::string& folder) const {
        QListWidget* list = DirListWidget();
        return list->visualItemRect(list->item(RowOf(folder))).center();
    }
    void ClickEntry(const std::string& folder) {
        QTest::mouseClick(DirListWidget()->viewport(), Qt::LeftButton, {}, EntryCentre(folder));
    }
    // The folder must already have a row, so a nested one takes a call for each level: "premier"
    // first, then "premier/second".
    void OpenEntry(const std::string& folder) {
        ClickEntry(folder);
        QTest::mouseDClick(DirListWidget()->viewport(), Qt::LeftButton, {}, EntryCentre(folder));
    }

    // Clicks "..." and runs `inside` in the modal loop. The dialog is closed
    // after five seconds whatever happens, so a fault cannot hang the test.
    void ShowModalAndRun(const std::function<void()>& inside) {
        bool timedOut = false;
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, DialogWindow(), [&] {
            timedOut = true;
            dialog->SetModalResult(mrCancel);
        });
        fallback.start(5000);
        // A zero delay still waits for the event loop, so `inside` runs once the click below has
        // opened the dialog. Both timers must be set first, because that click returns only after
        // the dialog closes.
        QTimer::singleShot(0, DialogWindow(), inside);
        QTest::mouseClick(W("Button1"), Qt::LeftButton);
        EXPECT_FALSE(timedOut) << "the dialog did not close";
        EXPECT_FALSE(DialogWindow()->isVisible());
    }

    BookState State() const {
        BookState state;
        for (int i = 0; i < ListNom().Items().Count(); ++i) {
            state.names.emplace_back(ListNom().Items().Get(i));
        }
        state.urls = Urls().Lines();
        state.descriptions = Descriptions().Lines();
        state.path = form->CheminSauvegarde();
        state.fichier = form->Book().FichierDodev;
        state.modifiee = form->Book().ListeModifiee;
        state.reg = ReadFileBytes(RegFile());
        return state;
    }

    // An unsaved change, as the Ajouter page makes it.
    void AddUnsavedLink(const std::string& name) {
        ListNom().Items().Add(name);
        form->Book().ListUrl.Add("http://" + name + ".example");
        form->Book().ListDescription.Add("");
        form->Book().ListeModifiee = Oui;
    }

    std::string StoredPath() const {
        TRegistry registry;
        registry.RootKey = HKEY_LOCAL_MACHINE;
        // False: a missing key is not created by reading it.
        registry.OpenKey("SOFTWARE\\Zorlaque\\Dodev_Kyo", false);
        return registry.ReadString("sauvegarde");
    }

    std::unique_ptr<TForm1> dialogHeld;
    // The same object as dialogHeld, which owns it; null until MakeDialog runs.
    TForm1* dialog = nullptr;
};
