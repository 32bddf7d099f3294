// The Configuration page: the data file's path, the folder dialog's button
// and the two options, each written to the settings at once and applied.
#include "Looks.h"
#include "Main_Form.h"
#include "RepertoireForm.h"
#include "common/MakerAddresses.h"
#include "kyoOnTop/kyoOnTop.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/StdCtrls.h"
#include "settings/SettingsStore.h"

namespace {
constexpr const char* Times = "Times New Roman";
} // namespace

// Besides laying out the page, this gives the path its first value and connects the two options to
// their handlers.
void TMainForm::BuildConfiguration(TTabSheet* page) {
    PanConfiguration = new TPanel(page);
    PanConfiguration->Name = "PanConfiguration";
    PanConfiguration->SetBorderStyle(bsSingle);
    PanConfiguration->SetBounds(0, 0, TPageControl::PageWidth, TPageControl::PageHeight);
    PanConfiguration->SetColor(6974058); // RGB(106, 106, 106)
    SetFont(*PanConfiguration, Times, 13, clWhite);

    Label21 = new TLabel(PanConfiguration, "Configuration", 140, 23);
    SetFont(*Label21, Times, 19, clWhite, true);
    Label22 = new TLabel(PanConfiguration, "R\xE9pertoire de sauvegarde :", 14, 70);
    Label22->Font().SetColor(clLime);

    EditSauvegarde = new TEdit(PanConfiguration);
    EditSauvegarde->Name = "EditSauvegarde";
    EditSauvegarde->SetBounds(4, 94, 369, 20);
    // The path is only displayed here; to change it, the user goes through the "..." button.
    EditSauvegarde->SetReadOnly(true);
    EditSauvegarde->SetBorderStyle(bsNone);
    EditSauvegarde->SetColor(7798844); // RGB(60, 0, 119)
    // Has to come after EditSauvegarde is made, as the path is that field's text.
    SetCheminSauvegarde(CheminFichierParDefaut());

    Button1 = new TButton(PanConfiguration, "...");
    Button1->Name = "Button1";
    Button1->SetBounds(374, 93, 26, 21);
    SetFont(*Button1, Times, 13, clWhite, true);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };

    CheckBoxOnTop = new TCheckBox(PanConfiguration, "Viriv Kyo toujours visble");
    CheckBoxOnTop->Name = "CheckBoxOnTop";
    CheckBoxOnTop->SetBounds(63, 146, 186, 17);
    CheckBoxSauveToujours =
        new TCheckBox(PanConfiguration, "Sauver mes liens automatiquement en quittant");
    CheckBoxSauveToujours->Name = "CheckBoxSauveToujours";
    CheckBoxSauveToujours->SetBounds(64, 200, 283, 17);
    // The handlers run at every change of state, also when code sets it.
    CheckBoxOnTop->OnClick = [this](TComponent*) { CheckBoxOnTopClick(); };
    // From here on, restoring a saved option by setting its box also writes that option back to
    // the settings, because both handlers call WriteOption.
    CheckBoxSauveToujours->OnClick = [this](TComponent*) { CheckBoxSauveToujoursClick(); };

    // Wrapping the literal in std::string lets + join the two texts; two plain C strings cannot be
    // added.
    Label23 = new TLabel(PanConfiguration,
                         std::string("si vous avez des suggestions : ") + MakerEmail, 91, 278);
    Label23->Font().SetHeight(11);

    Button1->SetTabOrderAfter(*EditSauvegarde);
    CheckBoxOnTop->SetTabOrderAfter(*Button1);
    CheckBoxSauveToujours->SetTabOrderAfter(*CheckBoxOnTop);
}

// Uses kyoOnTop1 without a test, so that component must exist before the box first changes state.
// The option is stored before it is applied: if the write throws, the window stays as it was.
void TMainForm::CheckBoxOnTopClick() {
    const bool ticked = CheckBoxOnTop->Checked();
    WriteOption(ValeurOnTop, ticked);
    kyoOnTop1->SetOnTop(ticked);
}

void TMainForm::CheckBoxSauveToujoursClick() {
    const bool ticked = CheckBoxSauveToujours->Checked();
    WriteOption(ValeurSauveToujours, ticked);
    // The book keeps this option as a text, not a bool, and ticked is stored as Oui. Book()
    // dereferences an optional, so the book must have been made before this box changes state.
    Book().SauvegardeAuto = ticked ? Oui : "";
}

void TMainForm::Button1Click() {
    // The dialog's result is not used.
    if (folderDialog_) {
        // The pointer stays null until SetFolderDialog is called, and until then the button does
        // nothing.
        folderDialog_->ShowModal();
    }
}
