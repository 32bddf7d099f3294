#include "RepertoireForm.h"

#include "windows/Ui.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(259, 274);
    Ui::SetColors(this, Qt::black, Qt::white);
    setFont(Ui::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::FormCreate() {}

int TForm1::ShowModal() { return exec(); }
