#include "RepertoireForm.h"

#include "ButtonComps/AOLButton.h"
#include "kyoOnTop/kyoOnTop.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Files.h"
#include "platform/core/Services.h"
#include "platform/gui/Application.h"
#include "platform/gui/Hwnd.h"
#include "platform/gui/TDirectoryListBox.h"
#include "platform/gui/TDriveComboBox.h"
#include "settings/SettingsStore.h"
#include "windows/Main_Form.h"
#include "windows/Ui.h"

#include <QGuiApplication>
#include <QScreen>

TForm1* Form1 = nullptr;

namespace {

constexpr TColor OkColor = 10840372;
constexpr TColor OkRaiseColor = 14131850;
constexpr TColor Purple = RGBToColor(128, 0, 128); // clPurple
const QColor MedGray(160, 160, 164);               // clMedGray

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

TForm1::TForm1(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(259, 274);
    Ui::SetColors(this, Qt::black, Qt::white);
    setFont(Ui::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::BuildControls() {
    DriveComboBox1 = new TDriveComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(8, 10, 243, 19);
    // A plain white box, not the dialog's black.
    Ui::SetColors(DriveComboBox1, Qt::white, Qt::black);

    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(7, 29, 244, 199);
    Ui::SetColors(DirectoryListBox1, MedGray, Qt::black);
    DirectoryListBox1->SetItemHeight(16);
    DriveComboBox1->SetDirList(DirectoryListBox1);

    QWidget::setTabOrder(DirectoryListBox1, DriveComboBox1);
    DirectoryListBox1->setFocus();

    AOLButton1 = new TAOLButton();
    AOLButton1->Name = "AOLButton1";
    AOLButton1->SetParent(this);
    AOLButton1->SetBounds(7, 229, 245, 23);
    AOLButton1->SetCaption("Ok");
    StyleButton(AOLButton1, OkColor, OkRaiseColor);
    AOLButton1->OnClick = [this](TComponent* sender) {
        Guarded([this, sender] { AOLButton1Click(sender); });
    };

    AOLButton2 = new TAOLButton();
    AOLButton2->Name = "AOLButton2";
    AOLButton2->SetParent(this);
    AOLButton2->SetBounds(48, 251, 162, 23);
    AOLButton2->SetCaption("Annuler");
    StyleButton(AOLButton2, Purple, clGray);
    AOLButton2->OnClick = [this](TComponent* sender) {
        Guarded([this, sender] { AOLButton2Click(sender); });
    };
}

void TForm1::FormCreate() {
    if (MainForm) {
        DirectoryListBox1->SetDirectory(ExtractFilePath(MainForm->CheminSauvegarde()));
    }
}

void TForm1::AOLButton1Click(TComponent*) {
    // Changes not yet written would vanish with the reload: offer to save
    // them first, as closing the program does. Putting the question away
    // changes nothing.
    if (IsSet(MainForm->Book().ListeModifiee)) {
        switch (MessageBoxA(ToHwnd(this), "Votre Liste de Viriv \xE0 changer\r\r", "Sauvegarde",
                            MB_ICONQUESTION | MB_YESNO)) {
        case IDYES:
            if (!MainForm->SauverLivre()) {
                return;
            }
            break;
        case IDNO:
            break;
        default:
            return;
        }
    }

    const std::string newPath = DirectoryListBox1->Directory() + PathDelim() + NomFichierDodev;
    MainForm->Book().ChangerDossier(MainForm->CheminSauvegarde(), newPath,
                                    [&newPath] { WriteSauvegarde(newPath); });
    MainForm->SetCheminSauvegarde(newPath);
    accept();
}

void TForm1::AOLButton2Click(TComponent*) {
    reject();
}

int TForm1::ShowModal() {
    return exec();
}

void TForm1::setVisible(bool visible) {
    if (visible) {
        // A modal dialog hidden behind a main window kept on top would look
        // like a frozen program.
        const bool onTop = MainForm && MainForm->kyoOnTop1 && MainForm->kyoOnTop1->OnTop();
        if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
            setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        }
        if (!place_) {
            const QScreen* screen =
                parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
            place_ = screen->availableGeometry().center() - rect().center();
        }
        move(*place_);
    }
    QDialog::setVisible(visible);
}
