/*
 * Lets the user pick the folder the links' data file lives in and moves the program over to it.
 * The constructor builds the controls, then points the folder list at the owner's current data
 * file. "Ok" settles unsaved changes first, then has the owner's book change folder, and only
 * after that updates the owner's path and closes the dialog. An exception or an early return on
 * the way leaves the dialog open with the old path still in use.
 */
#include "RepertoireForm.h"

#include "ButtonComps/AOLButton.h"
#include "Main_Form.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Files.h"
#include "platform/core/Services.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileCtrl.h"
#include "settings/SettingsStore.h"

TForm1* Form1 = nullptr;

namespace {

constexpr TColor OkColor = 10840372;
constexpr TColor OkRaiseColor = 14131850;

void StyleButton(TAOLButton* button, TColor color, TColor raiseColor) {
    button->SetColor(color);
    button->SetRaiseColor(raiseColor);
    button->SetEnabled(true);
    button->SetShowHint(true);
    button->SetParentShowHint(false);
    TFont& font = button->Font();
    font.SetName("Arial");
    font.SetHeight(11);
    font.SetColor(clWhite);
    font.SetStyle({fsBold});
}

} // namespace

TForm1::TForm1(TMainForm& owner) : TForm(&owner), owner_(owner) {
    Name = "Form1";
    SetBorderStyle(bsBorderless);
    SetClientSize(259, 274);
    SetColor(clBlack);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(11);
    Font().SetColor(clWhite);
    OnShow = [this](TComponent*) { FormShow(); };
    // FormCreate uses the folder list, so the controls must exist before it runs.
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() {
    // Another instance may exist beside the global one; destroying it must not clear the pointer
    // to the one in use.
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::BuildControls() {
    DriveComboBox1 = new TDriveComboBox(this);
    DriveComboBox1->Name = "DriveComboBox1";
    DriveComboBox1->SetBounds(8, 10, 243, 19);
    // A plain white box, not the dialog's black.
    DriveComboBox1->SetColor(clWhite);
    DriveComboBox1->Font().SetColor(clBlack);

    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->Name = "DirectoryListBox1";
    DirectoryListBox1->SetBounds(7, 29, 244, 199);
    DirectoryListBox1->SetColor(clMedGray);
    DirectoryListBox1->Font().SetColor(clBlack);
    DirectoryListBox1->SetItemHeight(16);
    // Ties the two together, so choosing a drive moves the folder list to it.
    DriveComboBox1->SetDirList(DirectoryListBox1);

    // The drive box was created first, yet Tab reaches it after the folder list, which holds the
    // initial focus.
    DriveComboBox1->SetTabOrderAfter(*DirectoryListBox1);
    DirectoryListBox1->SetFocus();

    AOLButton1 = new TAOLButton();
    AOLButton1->Name = "AOLButton1";
    AOLButton1->SetParent(this);
    AOLButton1->SetBounds(7, 229, 245, 23);
    AOLButton1->SetCaption("Ok");
    StyleButton(AOLButton1, OkColor, OkRaiseColor);
    AOLButton1->OnClick = [this](TComponent* sender) { AOLButton1Click(sender); };

    AOLButton2 = new TAOLButton();
    AOLButton2->Name = "AOLButton2";
    AOLButton2->SetParent(this);
    AOLButton2->SetBounds(48, 251, 162, 23);
    AOLButton2->SetCaption("Annuler");
    StyleButton(AOLButton2, clPurple, clGray);
    AOLButton2->OnClick = [this](TComponent* sender) { AOLButton2Click(sender); };
}

void TForm1::FormCreate() {
    // Runs once, at construction: a later showing still has the folder last browsed to, even after
    // "Annuler".
    DirectoryListBox1->SetDirectory(ExtractFilePath(owner_.CheminSauvegarde()));
}

void TForm1::AOLButton1Click(TComponent*) {
    // Changes not yet written would vanish with the reload: offer to save
    // them first, as closing the program does. Putting the question away
    // changes nothing. When they cannot be saved where they are (the folder
    // is gone or read-only), the book itself goes to the new folder.
    bool garderLivre = true;
    if (IsSet(owner_.Book().ListeModifiee)) {
        switch (MessageBoxA(Handle(), "Votre Liste de Viriv \xE0 changer\r\r", "Sauvegarde",
                            MB_ICONQUESTION | MB_YESNO)) {
        case IDYES:
            try {
                // False means the save did not go through: stop here, with the dialog open and
                // nothing changed. An exception is shown instead, and the move goes on with
                // garderLivre still true.
                if (!owner_.SauverLivre()) {
                    return;
                }
            } catch (const std::exception& error) {
                ShowException(error);
            }
            break;
        case IDNO:
            garderLivre = false;
            break;
        default:
            return;
        }
    }

    const std::string newPath = NouveauChemin();
    // The old path is read from the owner here, so this call has to come before
    // SetCheminSauvegarde replaces it.
    owner_.Book().ChangerDossier(
        owner_.CheminSauvegarde(), newPath, [&newPath] { WriteSauvegarde(newPath); }, garderLivre);
    owner_.SetCheminSauvegarde(newPath);
    owner_.SuivreFichierDodev();
    owner_.DireLectureIncomplete();
    SetModalResult(mrOk);
}

std::string TForm1::NouveauChemin() const {
    // With "/" as delimiter, "/home/moi" gives "/home/moi/dodev.dat".
    return DirectoryListBox1->Directory() + PathDelim() + NomFichierDodev;
}

void TForm1::AOLButton2Click(TComponent*) {
    SetModalResult(mrCancel);
}

void TForm1::FormShow() {
    // A modal dialog hidden behind a main window kept on top would look like
    // a frozen program.
    SetStayOnTop(owner_.OnTop());
    if (!place_) {
        CenterOnScreen();
        // Filled once, after centring, so that Left and Top already hold the centred position.
        place_ = TPoint{Left(), Top()};
    }
    SetBounds(place_->X, place_->Y, Width(), Height());
}
