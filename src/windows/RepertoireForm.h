#pragma once
// The folder dialog: picks the folder in which the data file lives. "Ok"
// makes that folder's dodev.dat the data file in use (copying the current one
// there when it has none); "Annuler" closes it and changes nothing.
#include <QDialog>
#include <QPoint>
#include <optional>

class TAOLButton;
class TComponent;
class TDirectoryListBox;
class TDriveComboBox;

class TForm1 : public QDialog {
public:
    // Builds the dialog, hidden, then runs FormCreate. Needs MainForm.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TDriveComboBox* DriveComboBox1 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    TAOLButton* AOLButton1 = nullptr;
    TAOLButton* AOLButton2 = nullptr;

    // Points the list at the data file's folder.
    void FormCreate();
    // "Ok" and "Annuler". They throw; the buttons run them guarded.
    void AOLButton1Click(TComponent* Sender);
    void AOLButton2Click(TComponent* Sender);

    // Shows the dialog modally; returns when it closes.
    int ShowModal();

    // Each showing comes at the place of the first one, centred on the screen,
    // and above the main window while that one is kept on top.
    void setVisible(bool visible) override;

private:
    void BuildControls();
    std::optional<QPoint> place_;
};

// The program's folder dialog.
extern TForm1* Form1;
