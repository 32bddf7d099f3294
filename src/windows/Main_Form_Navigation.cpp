// The Navigation page: the names, the selected link's URL and description,
// opening a link and the search by the beginning of a name.
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "Looks.h"
#include "Main_Form.h"
#include "platform/core/Services.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/StdCtrls.h"

namespace {
constexpr const char* Calisto = "Calisto MT";
} // namespace

void TMainForm::BuildNavigation(TTabSheet* page) {
    PanNavigation = new TPanel(page);
    PanNavigation->Name = "PanNavigation";
    PanNavigation->SetBorderStyle(bsSingle);
    PanNavigation->SetBounds(0, 0, TPageControl::PageWidth, TPageControl::PageHeight);
    PanNavigation->SetColor(clBlack);
    SetFont(*PanNavigation, Calisto, 11, clLime);

    ListNom = new TListBox(PanNavigation);
    ListNom->Name = "ListNom";
    ListNom->SetBounds(1, 1, 401, 195);
    SetFont(*ListNom, Calisto, 12, clWhite);
    ListNom->SetColor(7687936); // RGB(0, 79, 117)
    ListNom->SetItemHeight(15);
    ListNom->OnClick = [this](TComponent*) { ListNomClick(); };
    ListNom->OnDblClick = [this](TComponent*) { ListNomDblClick(); };
    ListNom->OnContextPopup = [this](TComponent*, TPoint at) { ListNomContextPopup(at); };
    ListNom->OnKeyDown = [this](TComponent*, WORD& key, TShiftState shift) {
        if (shift == TShiftState()) {
            ListNomKeyDown(key);
        }
    };

    Label8 = new TLabel(PanNavigation,
                        "DoubleClick dans la Liste ou Click sur le lien ens bas, "
                        "pour aller sur le site.",
                        38, 196);
    Label8->Font().SetColor(5592575); // RGB(255, 85, 85)
    Label1 = new TLabel(PanNavigation, "Url :", 9, 217);
    Label1->Font().SetColor(clSilver);

    LabelUrl = new TLabel(PanNavigation, "", 6, 229);
    LabelUrl->Name = "LabelUrl";
    SetFont(*LabelUrl, Calisto, 12, clAqua);
    LabelUrl->SetCursor(crHandPoint);
    LabelUrl->OnClick = [this](TComponent*) { LabelUrlClick(); };

    Label2 = new TLabel(PanNavigation, "Description :", 10, 251);
    Label2->Font().SetColor(clSilver);
    LabelDescription = new TLabel(PanNavigation, "", 7, 263);
    LabelDescription->Name = "LabelDescription";
    SetFont(*LabelDescription, Calisto, 12, clAqua);

    Label25 = new TLabel(PanNavigation, "Recherche dans les noms", 87, 288);

    EditCherche = new TEdit(PanNavigation);
    EditCherche->Name = "EditCherche";
    EditCherche->SetBounds(221, 284, 178, 22);
    EditCherche->SetColor(clNavy);
    EditCherche->OnChange = [this](TComponent*) { EditChercheChange(); };

    ListNom->SetTabOrderAfter(*EditCherche);
    // The first control of the page in tab order has the focus when the
    // window first shows: typing a name at once searches.
    EditCherche->SetFocus();
}

void TMainForm::ListNomClick() {
    const int i = ListNom->ItemIndex();
    if (i == -1) {
        return;
    }
    LabelUrl->SetCaption(std::string(ListUrl.Get(i)));
    LabelDescription->SetCaption(std::string(ListDescription.Get(i)));
}

void TMainForm::ListNomDblClick() {
    if (ListNom->Items().Count() == 0) {
        return;
    }
    Open(LabelUrl->Caption(), "open", SW_SHOWNORMAL);
}

void TMainForm::ListNomKeyDown(WORD& key) {
    // The Delete key does what the context menu's delete does.
    if (key == VK_DELETE) {
        key = 0;
        EffaerleLienSelectionn1Click();
    } else if (key == VK_RETURN && ListNom->ItemIndex() != -1) {
        // Enter opens the selected name's link, as a double-click does.
        key = 0;
        ListNomDblClick();
    }
}

void TMainForm::ListNomContextPopup(TPoint at) {
    const bool fromKeyboard = at.X < 0 && at.Y < 0;
    if (!fromKeyboard) {
        // The menu acts on the name it was opened on: that name is selected
        // and shown first. Below the last name there is nothing to act on.
        const int i = ListNom->ItemAtPos(at);
        if (i == -1) {
            return;
        }
        ListNom->SetItemIndex(i);
        ListNomClick();
    }
    const TPoint screen = ListNom->PopupPosition(at);
    PopupMenu1->Popup(screen.X, screen.Y);
}

void TMainForm::LabelUrlClick() {
    if (LabelUrl->Caption().empty()) {
        return; // no link shown, nothing to open
    }
    Open(LabelUrl->Caption(), "open", SW_SHOWNORMAL);
}

void TMainForm::EditChercheChange() {
    const int i = ChercheDansListBox(EditCherche->Text(), ListNom->Items());
    if (i == -1) {
        ListNom->SetItemIndex(-1);
        LabelUrl->SetCaption("");
        LabelDescription->SetCaption("");
        return;
    }
    LabelUrl->SetCaption(std::string(ListUrl.Get(i)));
    LabelDescription->SetCaption(std::string(ListDescription.Get(i)));
    ListNom->SetItemIndex(i);
}
