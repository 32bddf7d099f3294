// The name list's context menu: delete the selected link, or change its URL
// in the panel that covers the lower part of the window.
#include "Looks.h"
#include "Main_Form.h"
#include "platform/core/Services.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/StdCtrls.h"

namespace {

void ShowNoSelection(HWND owner) {
    MessageBoxA(owner, "Tu doit d'abord selectionner un Lien !!", "erreur !", MB_OK | MB_ICONERROR);
}

} // namespace

void TMainForm::BuildModifier() {
    PopupMenu1 = std::make_unique<TPopupMenu>(this);
    PopupMenu1->Name = "PopupMenu1";
    PopupMenu1->Images = &ImageList1;
    EffaerleLienSelectionn1 = PopupMenu1->Items().Add(new TMenuItem("Effa\xE7"
                                                                    "er le Lien Selectionn\xE9"));
    EffaerleLienSelectionn1->Name = "EffaerleLienSelectionn1";
    EffaerleLienSelectionn1->ImageIndex = 4;
    ModifierLeLien1 = PopupMenu1->Items().Add(new TMenuItem("Modifier l'url du  Lien"));
    ModifierLeLien1->Name = "ModifierLeLien1";
    ModifierLeLien1->ImageIndex = 5;
    EffaerleLienSelectionn1->OnClick = [this](TComponent*) { EffaerleLienSelectionn1Click(); };
    ModifierLeLien1->OnClick = [this](TComponent*) { ModifierLeLien1Click(); };

    // A child of the window itself, above the page control.
    PanModifier = new TPanel(this);
    PanModifier->Name = "PanModifier";
    PanModifier->SetBounds(6, 202, 401, 113);
    PanModifier->SetColor(clBlack);

    Label24 = new TLabel(PanModifier, "Modifier le Lien", 104, 8);
    SetFont(*Label24, "Calisto MT", 24, clLime);

    EditaModifier = new TEdit(PanModifier);
    EditaModifier->Name = "EditaModifier";
    EditaModifier->SetBounds(7, 40, 388, 22);
    SetFont(*EditaModifier, "Calisto MT", 11, clWhite);
    EditaModifier->SetColor(3158064); // RGB(48, 48, 48)

    Button2 = new TButton(PanModifier, "Modifier");
    Button2->Name = "Button2";
    Button2->SetBounds(123, 70, 136, 25);
    // A push button draws its caption in the system's button text colour,
    // whatever colour its font names.
    SetFont(*Button2, "Calisto MT", 13, clBlack, true);
    // The window's default button: Enter presses it while the panel shows.
    Button2->SetDefault(true);
    Button2->OnClick = [this](TComponent*) { Button2Click(); };

    Button3 = new TButton(PanModifier, "Annuler");
    Button3->Name = "Button3";
    Button3->SetBounds(322, 80, 75, 21);
    Button3->OnClick = [this](TComponent*) { Button3Click(); };

    Button2->SetTabOrderAfter(*EditaModifier);
    Button3->SetTabOrderAfter(*Button2);

    PanModifier->BringToFront();
    PanModifier->Hide();
}

void TMainForm::EffaerleLienSelectionn1Click() {
    const int i = ListNom->ItemIndex();
    if (i == -1) {
        ShowNoSelection(Handle());
        return;
    }
    Book().EffacerLien(i);
    // The deleted link is no longer shown, nor opened by a click.
    LabelUrl->SetCaption("");
    LabelDescription->SetCaption("");
}

void TMainForm::ModifierLeLien1Click() {
    const int i = ListNom->ItemIndex();
    if (i == -1) {
        ShowNoSelection(Handle());
        return;
    }
    PanModifier->Show();
    PageControl1->SetEnabled(false);
    EditaModifier->SetText(std::string(ListUrl.Get(i)));
    // Ready to type over, by mouse or by keyboard.
    EditaModifier->SetFocus();
    EditaModifier->SelectAll();
}

void TMainForm::Button2Click() {
    const int i = ListNom->ItemIndex();
    std::string url;
    try {
        url = Book().ModifierUrl(i, EditaModifier->TextUtf8());
    } catch (const EUrlRequise& missing) {
        MessageBoxA(Handle(), missing.what(), "erreur !", MB_OK | MB_ICONERROR);
        EditaModifier->SetFocus();
        return;
    }
    EditaModifier->SetText(url);
    LabelUrl->SetCaption(url);
    PanModifier->Hide();
    PageControl1->SetEnabled(true);
}

void TMainForm::Button3Click() {
    PanModifier->Hide();
    PageControl1->SetEnabled(true);
}
