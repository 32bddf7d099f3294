// The Ajouter page: three fields for a new link, a button that tries the URL
// in the browser, one that adds the link and one that empties the fields.
#include "ButtonComps/ButtonComps.h"
#include "Main_Form.h"
#include "OpenAddress.h"
#include "linkbook/RunTimeValues.h"
#include "linkbook/VerifierUrl.h"
#include "platform/core/Services.h"
#include "platform/gui/AnsiQt.h"
#include "platform/gui/Application.h"
#include "platform/gui/Hwnd.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TListBox.h"
#include "platform/gui/TPanel.h"
#include "windows/Ui.h"

#include <QLineEdit>

namespace {

QLineEdit* MakeAjouterEdit(QWidget* panel, const QString& name, int left, int top, int width) {
    QLineEdit* edit = Ui::MakeEdit(panel, name, left, top, width, 21);
    Ui::SetColors(edit, QColor(65, 65, 65), QColor(192, 192, 192));
    return edit;
}

// The values both kinds of button share on this page.
template <class Button> void SetButtonLook(Button* button, TColor border, TColor over) {
    button->SetColor(clBtnFace);
    button->SetColorBorder(border);
    button->SetColorOver(over);
    button->SetColorDown(over);
    button->SetColorOverCaption(clBlack);
    button->SetEnabled(true);
    button->SetShowHint(true);
    button->SetParentShowHint(false);
    button->Font().SetName("Arial");
    button->Font().SetHeight(11);
    button->Font().SetColor(clBlack);
}

TEncartaButton* MakeEncartaButton(QWidget* panel, const char* name, const char* caption, int left,
                                  int top) {
    auto* button = new TEncartaButton();
    button->Name = name;
    button->setObjectName(QString::fromLatin1(name));
    button->SetParent(panel);
    button->SetBounds(left, top, 86, 22);
    SetButtonLook(button, TColor(8556441), TColor(704216));
    button->SetShowCaption(true);
    button->SetCaption(caption);
    return button;
}

} // namespace

void TMainForm::BuildAjouter(QWidget* page) {
    PanAjouter = new TPanel(page, true);
    PanAjouter->setObjectName(QStringLiteral("PanAjouter"));
    PanAjouter->setGeometry(0, 0, page->width(), page->height());
    PanAjouter->SetColor(Qt::black);
    QWidget* panel = PanAjouter->ClientArea();
    panel->setFont(Ui::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    Ui::SetTextColor(panel, QColor(0, 255, 0));

    Label9 = new TLabel(panel, QStringLiteral("Ajouter un lien"), 133, 7);
    Label9->setFont(Ui::PixelFont(QStringLiteral("Times New Roman"), 19, true));
    Ui::SetTextColor(Label9, Qt::white);
    Label10 = new TLabel(panel, QStringLiteral("Nom :"), 6, 61);
    EditAjouterNom = MakeAjouterEdit(panel, QStringLiteral("EditAjouterNom"), 38, 57, 358);
    Label11 = new TLabel(panel, QStringLiteral("Url :"), 11, 95);
    EditAjouterUrl = MakeAjouterEdit(panel, QStringLiteral("EditAjouterUrl"), 39, 91, 357);
    Label12 = new TLabel(panel, QStringLiteral("Description :"), 7, 198);
    EditAjouterDescription =
        MakeAjouterEdit(panel, QStringLiteral("EditAjouterDescription"), 5, 219, 391);

    SelButton1 = new TSelButton();
    SelButton1->Name = "SelButton1";
    SelButton1->setObjectName(QStringLiteral("SelButton1"));
    SelButton1->SetParent(panel);
    SelButton1->SetBounds(148, 144, 105, 20);
    SetButtonLook(SelButton1, clGray, TColor(10795396));
    SelButton1->SetAlignment(taCenter);
    SelButton1->SetBorderWidth(1);
    SelButton1->SetCaption("Tout effa\xE7"
                           "er");
    SelButton1->OnClick = GuardedSlot([this] { SelButton1Click(); });

    EncartaButton1 = MakeEncartaButton(panel, "EncartaButton1", "Tester le Lien", 6, 245);
    EncartaButton1->OnClick = GuardedSlot([this] { EncartaButton1Click(); });
    EncartaButton2 = MakeEncartaButton(panel, "EncartaButton2", "Ajouter", 310, 247);
    EncartaButton2->OnClick = GuardedSlot([this] { EncartaButton2Click(); });

    QWidget::setTabOrder(EditAjouterNom, EditAjouterUrl);
    QWidget::setTabOrder(EditAjouterUrl, EditAjouterDescription);
    // Enter in any of the three fields presses "Ajouter".
    for (QLineEdit* edit : {EditAjouterNom, EditAjouterUrl, EditAjouterDescription}) {
        connect(edit, &QLineEdit::returnPressed, this,
                GuardedSlot([this] { EncartaButton2Click(); }));
    }
}

void TMainForm::EncartaButton1Click() {
    if (EditAjouterUrl->text().isEmpty()) {
        return;
    }
    EditAjouterUrl->setText(ToQString(VerifierUrl(BookText(EditAjouterUrl->text()))));
    OpenAddress(this, BookText(EditAjouterUrl->text()), "open", SW_SHOWNORMAL);
}

void TMainForm::EncartaButton2Click() {
    Lien lien;
    try {
        lien = Book().AjouterLien(EditAjouterNom->text().toStdString(),
                                  EditAjouterUrl->text().toStdString(),
                                  EditAjouterDescription->text().toStdString());
    } catch (const ENomEtUrlRequis& missing) {
        MessageBoxA(ToHwnd(this), missing.what(), "erreur.", MB_OK | MB_ICONERROR);
        return;
    }
    EditAjouterUrl->setText(ToQString(lien.Url));
    MessageBoxA(ToHwnd(this), "Votre lien \xE0 \xE9t\xE9 ajout\xE9 avec succes.", "ok",
                MB_OK | MB_ICONINFORMATION);
}

void TMainForm::SelButton1Click() {
    EditAjouterNom->clear();
    EditAjouterUrl->clear();
    EditAjouterDescription->clear();
}
