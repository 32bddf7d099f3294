#pragma once
// The folder dialog: picks the folder in which the data file lives.
#include <QDialog>

class TForm1 : public QDialog {
public:
    // Builds the dialog, hidden, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    // Shows the dialog modally; returns when it closes.
    int ShowModal();
};

// The program's folder dialog.
extern TForm1* Form1;
