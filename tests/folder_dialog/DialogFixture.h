#pragma once
// The main window and its folder dialog as at program start, in a HOME
// emptied for each test, with a data file of one link.
#include "../windows/MainFormFixture.h"
#include "ButtonComps/AOLButton.h"
#include "platform/gui/TDirectoryListBox.h"
#include "platform/gui/TDriveComboBox.h"
#include "windows/RepertoireForm.h"

#include <QLineEdit>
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
    bool operator==(const BookState&) const = default;
};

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
    void MakeDialog() {
        dialog = new TForm1(form.get()); // owned by the main window, as in the program
        Form1 = dialog;
    }
    void Show() {
        dialog->show();
        QApplication::setActiveWindow(dialog);
    }

    // Press and release over the button, as the mouse does.
    static void Click(TAOLButton* button) {
        const QPoint centre = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    }
    void Ok() { Click(dialog->AOLButton1); }
    void Annuler() { Click(dialog->AOLButton2); }

    int RowOf(const std::string& folder) const {
        for (int row = 0; row < dialog->DirectoryListBox1->count(); ++row) {
            if (dialog->DirectoryListBox1->EntryPath(row) == folder) {
                return row;
            }
        }
        ADD_FAILURE() << folder << " is not in the list";
        return -1;
    }
    QPoint EntryCentre(const std::string& folder) const {
        TDirectoryListBox* list = dialog->DirectoryListBox1;
        return list->visualItemRect(list->item(RowOf(folder))).center();
    }
    void ClickEntry(const std::string& folder) {
        QTest::mouseClick(dialog->DirectoryListBox1->viewport(), Qt::LeftButton, {},
                          EntryCentre(folder));
    }
    void OpenEntry(const std::string& folder) {
        ClickEntry(folder);
        QTest::mouseDClick(dialog->DirectoryListBox1->viewport(), Qt::LeftButton, {},
                           EntryCentre(folder));
    }

    // Clicks "..." and runs `inside` in the modal loop. The dialog is closed
    // after five seconds whatever happens, so a fault cannot hang the test.
    void ShowModalAndRun(const std::function<void()>& inside) {
        bool timedOut = false;
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, dialog, [&] {
            timedOut = true;
            dialog->reject();
        });
        fallback.start(5000);
        QTimer::singleShot(0, dialog, inside);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        EXPECT_FALSE(timedOut) << "the dialog did not close";
        EXPECT_FALSE(dialog->isVisible());
    }

    BookState State() const {
        BookState state;
        for (int i = 0; i < form->ListNom->Items().Count(); ++i) {
            state.names.emplace_back(form->ListNom->Items().Get(i));
        }
        state.urls = form->ListUrl.Lines();
        state.descriptions = form->ListDescription.Lines();
        state.path = form->CheminSauvegarde();
        state.fichier = form->Book().FichierDodev;
        state.modifiee = form->Book().ListeModifiee;
        state.reg = ReadFileBytes(RegFile());
        return state;
    }

    // An unsaved change, as the Ajouter page makes it.
    void AddUnsavedLink(const std::string& name) {
        form->ListNom->Items().Add(name);
        form->ListUrl.Add("http://" + name + ".example");
        form->ListDescription.Add("");
        form->Book().ListeModifiee = Oui;
    }

    std::string StoredPath() const {
        TRegistry registry;
        registry.RootKey = HKEY_LOCAL_MACHINE;
        registry.OpenKey("SOFTWARE\\Zorlaque\\Dodev_Kyo", false);
        return registry.ReadString("sauvegarde");
    }

    TForm1* dialog = nullptr; // owned by the main window
};
