#include "Main_Form.h"
#include "OpenAddress.h"

#include "common/MakerAddresses.h"
#include "kyoOnTop/kyoOnTop.h"
#include "linkbook/BookPreview.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/PathText.h"
#include "platform/core/Services.h"
#include "platform/gui/Application.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/ExtCtrls.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/StdCtrls.h"
#include "settings/SettingsStore.h"

#include <algorithm>

TMainForm* MainForm = nullptr;

namespace {
constexpr const char* DesignCaption = "Stockez vos Viriv avec   Dodev_Kyo   v ";
constexpr int DesignClientWidth = 415;
constexpr int DesignClientHeight = 340;
} // namespace

TMainForm::TMainForm() {
    BuildFrame();
    BuildMenus();
    BuildNavigation(PageControl1->Pages(0));
    book_.emplace(ListNom->Items(), ListUrl, ListDescription, ListTemp);
    nameIndex_ = std::make_unique<AttachedIndex>(ListNom->Items());
    BuildAjouter(PageControl1->Pages(1));
    BuildAPropos(PageControl1->Pages(2));
    BuildConfiguration(PageControl1->Pages(3));
    BuildModifier();
    BuildFavoris();
    SetMenu(&MainMenu1);
    CenterOnScreen();

    // The stay-on-top component comes last and is loaded with OnTop off,
    // which already acts on the window.
    kyoOnTop1 = new TkyoOnTop(this);
    kyoOnTop1->Name = "kyoOnTop1";
    kyoOnTop1->SetOnTop(false);

    OnCloseQuery = [this] {
        if (paintingBeforeLoad_) {
            // Asked to close before the book is read: the close query would
            // save an empty book. It is answered once start-up is over, as a
            // queued window message would be.
            closeDeferred_ = true;
            return false;
        }
        if (!FormCloseQuery()) {
            return false;
        }
        Application().Terminate();
        return true;
    };
    FormCreate();
}

TMainForm::~TMainForm() {
    delete kyoOnTop1;
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::BuildFrame() {
    Name = "MainForm";
    SetCaption(DesignCaption);
    SetBorderStyle(bsFixed);
    SetIcon("dodev");
    Font().SetName("MS Sans Serif");
    Font().SetHeight(11);
    SetClientSize(DesignClientWidth, DesignClientHeight);

    PageControl1 = new TPageControl(this);
    PageControl1->Name = "PageControl1";
    PageControl1->SetBounds(0, 0, DesignClientWidth, DesignClientHeight);
    const struct {
        const char* name;
        const char* caption;
    } pages[] = {{"Navigation", "  Navigation  "},
                 {"Ajouter", "  Ajouter  "},
                 {"aPropos", "  \xE0 Propos  "},
                 {"Configuration", "  Configuration  "}};
    for (const auto& page : pages) {
        (new TTabSheet(PageControl1, page.caption))->Name = page.name;
    }
}

void TMainForm::BuildMenus() {
    for (const char* picture : {"menu0", "menu1", "menu2", "menu3", "menu4", "menu5"}) {
        ImageList1.Add(picture);
    }
    MainMenu1.Name = "MainMenu1";
    MainMenu1.Images = &ImageList1;
    auto item = [](TMenuItem* parent, const char* name, const char* caption, int picture) {
        TMenuItem* added = parent->Add(new TMenuItem(caption));
        added->Name = name;
        added->ImageIndex = picture;
        return added;
    };
    Outils1 = item(&MainMenu1.Items(), "Outils1", "   Sauver   ", -1);
    Sauvermesliensactuel1 = item(Outils1, "Sauvermesliensactuel1", "Sauver mes liens actuels", 0);
    Sauvermesliensactuel1->ShortCut = ShortCut('S', {ssCtrl});
    propos1 = item(&MainMenu1.Items(), "propos1", "   \xE0 propos", -1);
    moi1 = item(propos1, "moi1", "Dodev_Kyo", 3);
    MonSite1 = item(propos1, "MonSite1", "Mon Site", 2);

    Sauvermesliensactuel1->OnClick = [this](TComponent*) { Sauvermesliensactuel1Click(); };
    moi1->OnClick = [this](TComponent*) { moi1Click(); };
    MonSite1->OnClick = [this](TComponent*) { MonSite1Click(); };
}

void TMainForm::SetCheminSauvegarde(const std::string& path) {
    cheminSauvegarde_ = path;
    EditSauvegarde->SetTextUtf8(PathForDisplay(path));
}

bool TMainForm::OnTop() const {
    return kyoOnTop1 && kyoOnTop1->OnTop();
}

void TMainForm::FormCreate() {
    TLinkBook& book = Book();
    book.VersionTexte = VersionShown;
    PageControl1->SetActivePageIndex(0);
    SetCaption(DesignCaption + book.VersionTexte);
    LabelAbout->SetCaption(LabelAbout->Caption() + book.VersionTexte);
    ListTemp.Clear();

    // A settings file that cannot be read is said once; it is left alone.
    if (const std::string probleme = ProblemeReglages(); !probleme.empty()) {
        MessageBoxA(Handle(), probleme, Application().Title, MB_OK | MB_ICONWARNING);
    }
    // An error stops the sequence at its step; the window still shows.
    Guarded([this, &book] {
        StartupSettingsReader settings;
        if (OptionActive(ReadSetting([&] { return settings.ReadOnTop(); }))) {
            CheckBoxOnTop->SetChecked(true);
        }
        if (OptionActive(ReadSetting([&] { return settings.ReadSauveToujours(); }))) {
            CheckBoxSauveToujours->SetChecked(true);
            book.SauvegardeAuto = Oui;
        }
        const std::string path = ReadSetting([&] { return settings.ReadSauvegarde(); });
        // A path this system cannot have (a Windows path, a relative one) is
        // never resolved against the working folder: the default stays.
        if (!path.empty() && IsPathOfThisSystem(path)) {
            SetCheminSauvegarde(path);
        }
        book.FichierDodev = CheminSauvegarde();
        PaintBeforeLoading();
        try {
            book.ChargerFichierDemarrage();
        } catch (...) {
            ListNom->EndPreview(); // the names of a book that was not read
            throw;
        }
        ListNom->EndPreview();
    });
    DireLectureIncomplete();
    fichierSuivi_.OnChange = [this] { FichierDodevChange(); };
    SuivreFichierDodev();
    // The names show as soon as they are known, not once the folder dialog
    // is made and the message loop runs.
    if (Visible()) {
        Repaint();
    }
    if (closeDeferred_) {
        closeDeferred_ = false;
        PostToMessageLoop([this] { Close(); });
    }
}

void TMainForm::PaintBeforeLoading() {
    // The stay-on-top component has shown the window already: it is painted
    // now, rather than left blank while a large book loads. That takes the
    // window system's events; a user's input waits for the message loop.
    if (!Visible()) {
        return;
    }
    paintingBeforeLoad_ = true;
    // A large book's first names show while the whole book is read: the
    // list takes them from the file's first bytes.
    const int rows = ListNom->Height() / std::max(1, ListNom->ItemHeight()) + 1;
    DebutDuLivre debut = LireDebutDuLivre(Book().FichierDodev, rows);
    if (!debut.noms.empty()) {
        ListNom->ShowPreview(std::move(debut.noms), debut.liens);
        // Under a window manager the window is not on the screen yet: the
        // names would be painted nowhere, and seen only once the book is
        // read.
        WaitUntilOnScreen(500);
    }
    PaintPending();
    paintingBeforeLoad_ = false;
}

std::string TMainForm::ReadSetting(const std::function<std::string()>& read) {
    // A value stored with another type is shown, then counted as absent: the
    // book still loads and saves go to the file shown.
    try {
        return read();
    } catch (const ERegistryException& error) {
        ShowException(error);
        return {};
    }
}

bool TMainForm::FormCloseQuery() {
    if (closeAgreed_) {
        // Agreed at log-off already: the session ends without asking twice.
        return true;
    }
    try {
        if (IsSet(Book().SauvegardeAuto) && !SauverLivre()) {
            return AskQuitWithoutSaving();
        }
        if (!IsSet(Book().ListeModifiee)) {
            return true;
        }
        switch (MessageBoxA(Handle(), "Votre Liste de Viriv \xE0 changer\r\r", "Sauvegarde",
                            MB_ICONQUESTION | MB_YESNO)) {
        case IDYES:
            return SauverLivre() || AskQuitWithoutSaving();
        case IDNO:
            return true;
        default:
            return false; // the question was put away: not closing, nothing changed
        }
    } catch (const std::exception& error) {
        ShowException(error);
        return AskQuitWithoutSaving();
    }
}

void TMainForm::DireLectureIncomplete() {
    if (const std::string message = Book().MessageLectureIncomplete(); !message.empty()) {
        MessageBoxA(Handle(), message, Application().Title, MB_OK | MB_ICONWARNING);
    }
}

bool TMainForm::SauverLivre() {
    try {
        Book().SauverListes();
    } catch (const EFichierModifie& changed) {
        // Another program wrote the file since the book read it (or the book
        // never read it whole): replacing it would lose what is only on disk,
        // so only on the user's word.
        if (MessageBoxA(Handle(),
                        std::string(changed.what()) + "\r\rLe remplacer par votre liste actuelle ?",
                        "Sauvegarde", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            return false;
        }
        Book().SauverListes(true);
    }
    // The book is saved; a backup that could not be made is said, no more.
    if (!Book().ErreurBak.empty()) {
        MessageBoxA(Handle(), ErrorBoxText(Book().ErreurBak), Application().Title,
                    MB_OK | MB_ICONERROR);
    }
    return true;
}

bool TMainForm::AskQuitWithoutSaving() {
    return MessageBoxA(Handle(),
                       "Vos liens n'ont pas pu \xEAtre sauvegard\xE9s.\r\r"
                       "Quitter quand m\xEAme, sans sauvegarder ?",
                       "Sauvegarde", MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

bool TMainForm::LogOffQuery(bool interactionAllowed) {
    if (interactionAllowed) {
        closeAgreed_ = FormCloseQuery();
    } else {
        // Nobody to ask and nothing may block: save when the user asked for
        // it on quitting, otherwise leave the file as it is on disk.
        if (IsSet(Book().SauvegardeAuto)) {
            try {
                Book().SauverListes();
            } catch (const std::exception&) {
                // No box can be shown now; the file on disk is untouched.
            }
        }
        closeAgreed_ = true;
    }
    if (closeAgreed_) {
        // Should the log-off be cancelled, the user's next input ends the
        // agreement, so a later close asks again.
        Application().AtNextUserInput(*this, [this] { closeAgreed_ = false; });
    }
    return closeAgreed_;
}

void TMainForm::Sauvermesliensactuel1Click() {
    if (SauverLivre()) {
        Services().MessageBeep(0);
    }
}

void TMainForm::moi1Click() {
    PageControl1->SetActivePageIndex(2);
}

void TMainForm::MonSite1Click() {
    Open(MakerPersonalSite, "open", SW_SHOWNORMAL);
}

void TMainForm::Open(const std::string& address, const std::string& verb, int showCommand) {
    OpenAddress(Handle(), address, verb, showCommand);
}

void TMainForm::ShowCannotOpen(const std::string& address) {
    ::ShowCannotOpen(Handle(), address);
}

void TMainForm::SuivreFichierDodev() {
    fichierSuivi_.SetFile(Book().FichierDodev);
}

void TMainForm::FichierDodevChange() {
    const int selected = ListNom->ItemIndex();
    const std::string nom = selected >= 0 ? std::string(ListNom->Items().Get(selected)) : "";
    if (Book().SuivreFichier() == TLinkBook::Suivi::Rien || selected < 0) {
        return;
    }
    // The selected name stays selected where it still is; the search's text
    // is left as it was.
    const TStrings& noms = ListNom->Items();
    int found = selected < noms.Count() && noms.Get(selected) == nom ? selected : -1;
    for (int i = 0; found < 0 && i < noms.Count(); ++i) {
        if (noms.Get(i) == nom) {
            found = i;
        }
    }
    ListNom->SetItemIndex(found);
    if (found >= 0) {
        ListNomClick();
    }
}
