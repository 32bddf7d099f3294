#pragma once
// The main window: four pages chosen by tabs along the bottom, the main menu,
// the name list's context menu and the panel that changes a URL. It holds the
// link book: the name list's items are its names.
#include "Cherche_Dans_ListBox/AttachedIndex.h"
#include "linkbook/LinkBook.h"
#include "platform/core/TStringList.h"
#include "platform/gui/FileWatcher.h"
#include "platform/gui/Forms.h"
#include "platform/gui/Menus.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

class TButton;
class TCheckBox;
class TEdit;
class TEncartaButton;
class TForm1;
class TImage;
class TkyoOnTop;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TRxGIFAnimator;
class TSelButton;
class TTabSheet;

class TMainForm : public TForm {
public:
    // Builds the window from its design, then runs FormCreate.
    TMainForm();
    ~TMainForm() override;

    TLinkBook& Book() { return *book_; }

    // The path field's text: the data file's path, as the file system spells
    // it.
    const std::string& CheminSauvegarde() const { return cheminSauvegarde_; }
    void SetCheminSauvegarde(const std::string& path);
    // Whether the window is kept above all others.
    bool OnTop() const;
    // The dialog "..." shows (made after this window).
    void SetFolderDialog(TForm1* dialog) { folderDialog_ = dialog; }

    // SauverListes, asking first (default "Non") when another program wrote
    // the data file since the book read it. False when the user keeps that
    // file: nothing is written and the change stays pending.
    bool SauverLivre();
    // The session manager asks before log-off: the close query once (without
    // any question when no interaction is allowed). The program does not quit
    // here; true lets the session end.
    bool LogOffQuery(bool interactionAllowed);
    // The box that says nothing could open `address`.
    void ShowCannotOpen(const std::string& address);
    // Says once, when the data file was not read whole, how many links were
    // read and where the whole file is kept.
    void DireLectureIncomplete();
    // Follows the data file in use from now on (after start-up, after the
    // folder dialog's "Ok").
    void SuivreFichierDodev();

private:
    // ---- link book ----
    TListBox* ListNom = nullptr;
    TStringList ListUrl;
    TStringList ListDescription;
    TStringList ListTemp;
    std::optional<TLinkBook> book_; // made once ListNom exists
    std::unique_ptr<AttachedIndex> nameIndex_;

    // ---- frame ----
    TPageControl* PageControl1 = nullptr;
    TkyoOnTop* kyoOnTop1 = nullptr;
    TImageList ImageList1{16, 16};
    TMainMenu MainMenu1;
    TMenuItem* Outils1 = nullptr;
    TMenuItem* Sauvermesliensactuel1 = nullptr;
    TMenuItem* propos1 = nullptr;
    TMenuItem* moi1 = nullptr;
    TMenuItem* MonSite1 = nullptr;
    TMenuItem* ImporterDesFavoris1 = nullptr;
    TMenuItem* ExporterLesLiens1 = nullptr;

    // ---- Navigation page ----
    TPanel* PanNavigation = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* LabelUrl = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* LabelDescription = nullptr;
    TLabel* Label25 = nullptr;
    TEdit* EditCherche = nullptr;

    // ---- Ajouter page ----
    TPanel* PanAjouter = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TEdit* EditAjouterNom = nullptr;
    TLabel* Label11 = nullptr;
    TEdit* EditAjouterUrl = nullptr;
    TSelButton* SelButton1 = nullptr;
    TLabel* Label12 = nullptr;
    TEdit* EditAjouterDescription = nullptr;
    TEncartaButton* EncartaButton1 = nullptr;
    TEncartaButton* EncartaButton2 = nullptr;

    // ---- à Propos page ----
    TPanel* PanaPropos = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TImage* Image2 = nullptr;
    TLabel* LabelAbout = nullptr;
    TRxGIFAnimator* RxGIFAnimator1 = nullptr;

    // ---- Configuration page ----
    TPanel* PanConfiguration = nullptr;
    TLabel* Label21 = nullptr;
    TLabel* Label22 = nullptr;
    TEdit* EditSauvegarde = nullptr;
    TButton* Button1 = nullptr;
    TCheckBox* CheckBoxOnTop = nullptr;
    TCheckBox* CheckBoxSauveToujours = nullptr;
    TLabel* Label23 = nullptr;

    // ---- context menu and modify panel ----
    std::unique_ptr<TPopupMenu> PopupMenu1;
    TMenuItem* EffaerleLienSelectionn1 = nullptr;
    TMenuItem* ModifierLeLien1 = nullptr;
    TPanel* PanModifier = nullptr;
    TLabel* Label24 = nullptr;
    TEdit* EditaModifier = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;

    // ---- handlers ----
    void FormCreate();
    // The close query: true when the program is to end, false when the window
    // stays open (a failed save the user does not give up, or the question
    // put away with Escape).
    bool FormCloseQuery();
    void Sauvermesliensactuel1Click();
    void moi1Click();
    void MonSite1Click();

    void ListNomClick();
    void ListNomDblClick();
    void ListNomKeyDown(WORD& key);
    void ListNomContextPopup(TPoint at);
    void LabelUrlClick();
    void EditChercheChange();

    void EncartaButton1Click();
    void EncartaButton2Click();
    void SelButton1Click();

    void Label13Click();

    // Browser bookmark files in and out.
    void ImporterDesFavoris1Click();
    void ExporterLesLiens1Click();
    void ImporterFichierFavoris(const std::string& path);
    void FormDropFiles(const std::vector<std::string>& paths);
    void FormDropLink(const std::string& url, const std::string& title);

    void Button1Click();
    void CheckBoxOnTopClick();
    void CheckBoxSauveToujoursClick();

    void EffaerleLienSelectionn1Click();
    void ModifierLeLien1Click();
    void Button2Click();
    void Button3Click();

    // ---- building ----
    void BuildFrame();
    void BuildMenus();
    void BuildNavigation(TTabSheet* page);
    void BuildAjouter(TTabSheet* page);
    void BuildAPropos(TTabSheet* page);
    void BuildConfiguration(TTabSheet* page);
    void BuildModifier();
    void BuildFavoris();
    // Start-up, before the book is read: the window shown painted, with a
    // large book's first names.
    void PaintBeforeLoading();

    // Sets a check box from code. Its handler runs as for a click, and what
    // it throws reaches the caller.
    std::string ReadSetting(const std::function<std::string()>& read);
    bool AskQuitWithoutSaving();
    // Opens a link as the pages do (see OpenAddress).
    void Open(const std::string& address, const std::string& verb, int showCommand);

    // Another program wrote the data file: the book follows it.
    void FichierDodevChange();

    TFileWatcher fichierSuivi_;
    std::string cheminSauvegarde_;
    TForm1* folderDialog_ = nullptr;
    bool closeAgreed_ = false; // the close query said yes at log-off
    bool paintingBeforeLoad_ = false;
    bool closeDeferred_ = false; // asked to close while painting before the load
};

// The program's main window.
extern TMainForm* MainForm;
