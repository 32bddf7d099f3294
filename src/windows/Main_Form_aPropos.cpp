// The à Propos page: the program's name and version, the maker's name with
// its shadow, the maker's addresses, the icon and the animated picture.
#include "Looks.h"
#include "Main_Form.h"
#include "common/MakerAddresses.h"
#include "platform/core/Services.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/ExtCtrls.h"
#include "platform/gui/StdCtrls.h"

namespace {
constexpr const char* Times = "Times New Roman";
} // namespace

void TMainForm::BuildAPropos(TTabSheet* page) {
    PanaPropos = new TPanel(page);
    PanaPropos->Name = "PanaPropos";
    PanaPropos->SetBorderStyle(bsSingle);
    PanaPropos->SetBounds(0, 0, TPageControl::PageWidth, TPageControl::PageHeight);
    PanaPropos->SetColor(4276545); // RGB(65, 65, 65)
    SetFont(*PanaPropos, "MS Sans Serif", 11, clSilver);

    // In drawing order: a later control is drawn over an earlier one.
    Label4 = new TLabel(PanaPropos, "Zorlaque", 78, 205);
    Label4->Name = "Label4";
    SetFont(*Label4, "Westminster", 48, clGray, true);
    Label5 = new TLabel(PanaPropos, "Zorlaque", 80, 204);
    Label5->Name = "Label5";
    SetFont(*Label5, "Westminster", 48, clTeal, true);

    Label13 = new TLabel(PanaPropos, MakerWebSite, 76, 137);
    Label13->Name = "Label13";
    SetFont(*Label13, Times, 19, clAqua, true);
    Label13->SetCursor(crHandPoint);
    Label13->OnClick = [this](TComponent*) { Label13Click(); };

    Label14 = new TLabel(PanaPropos, MakerEmail, 29, 99);
    Label14->Name = "Label14";

    Image2 = new TImage(PanaPropos);
    Image2->Name = "Image2";
    Image2->SetBounds(351, 9, 33, 33);
    Image2->SetPicture("dodev");

    LabelAbout = new TLabel(PanaPropos, "Dodev_Kyo   v ", 158, 41);
    LabelAbout->Name = "LabelAbout";
    SetFont(*LabelAbout, Times, 21, clSilver, true);

    RxGIFAnimator1 = new TRxGIFAnimator(PanaPropos);
    RxGIFAnimator1->Name = "RxGIFAnimator1";
    RxGIFAnimator1->SetBounds(18, 12, 106, 81);
    RxGIFAnimator1->SetPicture("animation");
    RxGIFAnimator1->SetAnimate(true);
}

void TMainForm::Label13Click() {
    // The constant address, not the label's text; no verb, maximised.
    Open(MakerWebSite, "", SW_SHOWMAXIMIZED);
}
