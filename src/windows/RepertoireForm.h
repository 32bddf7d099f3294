#pragma once
// The folder dialog: picks the folder in which the data file lives. "Ok"
// makes that folder's dodev.dat the data file in use (copying the current one
// there when it has none); "Annuler" closes it and changes nothing.
#include "platform/gui/Forms.h"

#include <optional>
#include <string>

class TAOLButton;
class TDirectoryListBox;
class TDriveComboBox;
class TMainForm;

class TForm1 : public TForm {
public:
    // Builds the dialog, hidden, then runs FormCreate. It works on `owner`'s
    // book and path field.
    explicit TForm1(TMainForm& owner);
    ~TForm1() override;

    // Points the list at the data file's folder.
    void FormCreate();
    // "Ok" and "Annuler". They throw; the buttons run them guarded.
    void AOLButton1Click(TComponent* Sender);
    void AOLButton2Click(TComponent* Sender);
    // The data file "Ok" would use: the opened folder's dodev.dat, joined
    // with no check for a separator at the folder's end.
    std::string NouveauChemin() const;

private:
    void BuildControls();
    // Each showing comes at the place of the first one, centred on the
    // screen, and above the main window while that one is kept on top.
    void FormShow();

    TMainForm& owner_;
    TDriveComboBox* DriveComboBox1 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    TAOLButton* AOLButton1 = nullptr;
    TAOLButton* AOLButton2 = nullptr;
    std::optional<TPoint> place_;
};

// The program's folder dialog.
extern TForm1* Form1;
