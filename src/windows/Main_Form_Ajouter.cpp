// The Ajouter page: three fields for a new link, a button that tries the URL
// in the browser, one that adds the link and one that empties the fields.
#include "ButtonComps/ButtonComps.h"
#include "Looks.h"
#include "Main_Form.h"
#include "linkbook/BookText.h"
#include "linkbook/VerifierUrl.h"
#include "platform/core/Services.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/StdCtrls.h"

namespace {

// The panel goes to the constructor and no SetParent follows, unlike for the buttons below. Height
// and colours are fixed here so that the three fields look alike; a caller chooses only the place
// and the width.
TEdit* MakeAjouterEdit(TPanel* panel, const char* name, int left, int top, int width) {
    auto* edit = new TEdit(panel);
    edit->Name = name;
    edit->SetBounds(left, top, width, 21);
    edit->SetColor(4276545); // RGB(65, 65, 65)
    edit->Font().SetColor(clSilver);
    return edit;
}

// The values both kinds of button share on this page.
template <class Button> void SetButtonLook(Button* button, TColor border, TColor over) {
    // A template, because it asks nothing of the two button classes but these setters. `over` goes
    // to both SetColorOver and SetColorDown, so those two states share one colour.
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

// The button is made without a parent, so SetParent has to attach it to the panel. OnClick is left
// for the caller to set.
TEncartaButton* MakeEncartaButton(TPanel* panel, const char* name, const char* caption, int left,
                                  int top) {
    auto* button = new TEncartaButton();
    button->Name = name;
    button->SetParent(panel);
    button->SetBounds(left, top, 86, 22);
    // The colours hold blue in the high byte and red in the low one: 8556441 is 130 * 65536 + 143
    // * 256 + 153, so RGB(153, 143, 130), and 704216 is RGB(216, 190, 10).
    SetButtonLook(button, 8556441, 704216);
    button->SetShowCaption(true);
    button->SetCaption(caption);
    return button;
}

} // namespace

// Fills the member pointers that the click handlers below and FormDropLink use without testing
// them, so it has to run before any of those can be called.
void TMainForm::BuildAjouter(TTabSheet* page) {
    PanAjouter = new TPanel(page);
    PanAjouter->Name = "PanAjouter";
    PanAjouter->SetBorderStyle(bsSingle);
    PanAjouter->SetBounds(0, 0, TPageControl::PageWidth, TPageControl::PageHeight);
    PanAjouter->SetColor(clBlack);
    SetFont(*PanAjouter, "MS Sans Serif", 11, clLime);

    Label9 = new TLabel(PanAjouter, "Ajouter un lien", 133, 7);
    SetFont(*Label9, "Times New Roman", 19, clWhite, true);
    Label10 = new TLabel(PanAjouter, "Nom :", 6, 61);
    EditAjouterNom = MakeAjouterEdit(PanAjouter, "EditAjouterNom", 38, 57, 358);
    Label11 = new TLabel(PanAjouter, "Url :", 11, 95);
    EditAjouterUrl = MakeAjouterEdit(PanAjouter, "EditAjouterUrl", 39, 91, 357);
    Label12 = new TLabel(PanAjouter, "Description :", 7, 198);
    EditAjouterDescription = MakeAjouterEdit(PanAjouter, "EditAjouterDescription", 5, 219, 391);

    SelButton1 = new TSelButton();
    SelButton1->Name = "SelButton1";
    SelButton1->SetParent(PanAjouter);
    SelButton1->SetBounds(148, 144, 105, 20);
    // 10795396 is RGB(132, 185, 164).
    SetButtonLook(SelButton1, clGray, 10795396);
    SelButton1->SetAlignment(taCenter);
    SelButton1->SetBorderWidth(1);
    // The literal is cut in two because a hex escape takes in every hex digit that follows it:
    // written in one piece, the "e" of "er" would be read as part of \xE7.
    SelButton1->SetCaption("Tout effa\xE7"
                           "er");
    SelButton1->OnClick = [this](TComponent*) { SelButton1Click(); };

    EncartaButton1 = MakeEncartaButton(PanAjouter, "EncartaButton1", "Tester le Lien", 6, 245);
    EncartaButton1->OnClick = [this](TComponent*) { EncartaButton1Click(); };
    EncartaButton2 = MakeEncartaButton(PanAjouter, "EncartaButton2", "Ajouter", 310, 247);
    EncartaButton2->OnClick = [this](TComponent*) { EncartaButton2Click(); };

    // Together with the next line this chains the fields for the Tab key: name, then URL, then
    // description.
    EditAjouterUrl->SetTabOrderAfter(*EditAjouterNom);
    EditAjouterDescription->SetTabOrderAfter(*EditAjouterUrl);
    // Enter in any of the three fields presses "Ajouter".
    for (TEdit* edit : {EditAjouterNom, EditAjouterUrl, EditAjouterDescription}) {
        edit->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
            if (key == VK_RETURN) {
                // The key is passed by reference; setting it to zero marks Enter as used, so it is
                // not handled a second time after the link is added.
                key = 0;
                EncartaButton2Click();
            }
        };
    }
}

// Tries the typed URL without touching the book. An empty field stops here, before VerifierUrl can
// make anything of it.
void TMainForm::EncartaButton1Click() {
    if (EditAjouterUrl->TextUtf8().empty()) {
        return;
    }
    // The field's UTF-8 text is turned into the book's form first, then checked. The result is in
    // that form too, which is why SetText, not SetTextUtf8, puts it back: the user sees the
    // address that is really opened.
    const std::string url = VerifierUrl(BookUrlFromUtf8(EditAjouterUrl->TextUtf8()));
    EditAjouterUrl->SetText(url);
    Open(url, "open", SW_SHOWNORMAL);
}

// Passes the three texts on as typed, in UTF-8; converting and checking them is left to
// AjouterLien. The fields keep their content afterwards, and SelButton1Click is what empties them.
void TMainForm::EncartaButton2Click() {
    LienAjoute ajout;
    try {
        ajout = Book().AjouterLien(EditAjouterNom->TextUtf8(), EditAjouterUrl->TextUtf8(),
                                   EditAjouterDescription->TextUtf8());
    } catch (const ENomEtUrlRequis& missing) {
        // The exception carries the text for the user. Returning here leaves the fields as typed,
        // ready to be completed.
        MessageBoxA(Handle(), missing.what(), "erreur.", MB_OK | MB_ICONERROR);
        return;
    }
    // Shows the URL as the returned link holds it, which can differ from what was typed. The name
    // and description fields are not rewritten.
    EditAjouterUrl->SetText(ajout.lien.Url);
    // Nothing is replaced silently: the box says which text lost characters.
    if (const std::string avis = ajout.Avis(); !avis.empty()) {
        // The link is already in the book at this point; the early return only keeps the plain
        // success box from following this one.
        MessageBoxA(Handle(), "Votre lien \xE0 \xE9t\xE9 ajout\xE9, mais :\r\r" + avis, "ok",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    MessageBoxA(Handle(), "Votre lien \xE0 \xE9t\xE9 ajout\xE9 avec succes.", "ok",
                MB_OK | MB_ICONINFORMATION);
}

void TMainForm::SelButton1Click() {
    EditAjouterNom->Clear();
    EditAjouterUrl->Clear();
    EditAjouterDescription->Clear();
}
