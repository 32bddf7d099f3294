// The name list's context menu: delete the selected link, or change its URL
// in the panel that covers the lower part of the window.
#include "Main_Form.h"
#include "linkbook/RunTimeValues.h"
#include "linkbook/VerifierUrl.h"
#include "platform/core/Services.h"
#include "platform/gui/AnsiQt.h"
#include "platform/gui/Application.h"
#include "platform/gui/Hwnd.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TListBox.h"
#include "platform/gui/TPageControl.h"
#include "platform/gui/TPanel.h"
#include "windows/Ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace {

void ShowNoSelection(QWidget* owner) {
    MessageBoxA(ToHwnd(owner), "Tu doit d'abord selectionner un Lien !!", "erreur !",
                MB_OK | MB_ICONERROR);
}

} // namespace

void TMainForm::BuildModifier() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    EffaerleLienSelectionn1 =
        PopupMenu1->addAction(Ui::MenuPicture(4), QStringLiteral("Effaçer le Lien Selectionné"));
    ModifierLeLien1 =
        PopupMenu1->addAction(Ui::MenuPicture(5), QStringLiteral("Modifier l'url du  Lien"));
    connect(EffaerleLienSelectionn1, &QAction::triggered, this,
            GuardedSlot([this] { EffaerleLienSelectionn1Click(); }));
    connect(ModifierLeLien1, &QAction::triggered, this,
            GuardedSlot([this] { ModifierLeLien1Click(); }));

    // A child of the window itself, above the page control.
    PanModifier = new TPanel(centralWidget(), false);
    PanModifier->setObjectName(QStringLiteral("PanModifier"));
    PanModifier->setGeometry(6, 202, 401, 113);
    PanModifier->SetColor(Qt::black);
    QWidget* panel = PanModifier->ClientArea();

    Label24 = new TLabel(panel, QStringLiteral("Modifier le Lien"), 104, 8);
    Label24->setFont(Ui::PixelFont(QStringLiteral("Calisto MT"), 24));
    Ui::SetTextColor(Label24, QColor(0, 255, 0));

    EditaModifier = Ui::MakeEdit(panel, QStringLiteral("EditaModifier"), 7, 40, 388, 22);
    EditaModifier->setFont(Ui::PixelFont(QStringLiteral("Calisto MT"), 11));
    Ui::SetColors(EditaModifier, QColor(48, 48, 48), Qt::white);

    Button2 = new QPushButton(QStringLiteral("Modifier"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(123, 70, 136, 25);
    Button2->setFont(Ui::PixelFont(QStringLiteral("Calisto MT"), 13, true));
    // A push button draws its caption in the system's button text colour,
    // whatever colour its font names.
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, GuardedSlot([this] { Button2Click(); }));

    Button3 = new QPushButton(QStringLiteral("Annuler"), panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(322, 80, 75, 21);
    connect(Button3, &QPushButton::clicked, this, GuardedSlot([this] { Button3Click(); }));

    QWidget::setTabOrder(EditaModifier, Button2);
    QWidget::setTabOrder(Button2, Button3);

    // Button2 is the window's default button: Enter presses it, but only
    // while the panel shows (a hidden panel's shortcuts are inactive).
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), PanModifier);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            (focused && focused != Button2 ? focused : Button2)->click();
        });
    }

    PanModifier->raise();
    PanModifier->hide();
}

void TMainForm::EffaerleLienSelectionn1Click() {
    const int i = ListNom->ItemIndex();
    if (i == -1) {
        ShowNoSelection(this);
        return;
    }
    Book().EffacerLien(i);
}

void TMainForm::ModifierLeLien1Click() {
    const int i = ListNom->ItemIndex();
    if (i == -1) {
        ShowNoSelection(this);
        return;
    }
    PanModifier->show();
    PageControl1->setEnabled(false);
    EditaModifier->setText(ToQString(ListUrl.Get(i)));
}

void TMainForm::Button2Click() {
    const int i = ListNom->ItemIndex();
    const std::string url = Book().ModifierUrl(i, EditaModifier->text().toStdString());
    EditaModifier->setText(ToQString(url));
    LabelUrl->SetCaption(ToQString(url));
    PanModifier->hide();
    PageControl1->setEnabled(true);
}

void TMainForm::Button3Click() {
    PanModifier->hide();
    PageControl1->setEnabled(true);
}
