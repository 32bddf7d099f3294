#pragma once
// The main window: four pages chosen by tabs along the bottom, the main menu,
// the name list's context menu and the panel that changes a URL.
#include "linkbook/LinkBook.h"
#include "platform/core/TStringList.h"

#include <QMainWindow>
#include <exception>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QMovie;
class QPushButton;
class TEncartaButton;
class TkyoOnTop;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TSelButton;

class TMainForm : public QMainWindow {
public:
    // Builds the window from its design, then runs FormCreate.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- link book ----
    TListBox* ListNom = nullptr;
    TStringList ListUrl;
    TStringList ListDescription;
    TStringList ListTemp;
    TLinkBook& Book() { return *book_; }

    // ---- frame ----
    TPageControl* PageControl1 = nullptr;
    TkyoOnTop* kyoOnTop1 = nullptr;
    QMenu* Outils1 = nullptr;
    QAction* Sauvermesliensactuel1 = nullptr;
    QMenu* propos1 = nullptr;
    QAction* moi1 = nullptr;
    QAction* MonSite1 = nullptr;
    QAction* ImporterDesFavoris1 = nullptr;
    QAction* ExporterLesLiens1 = nullptr;

    // ---- Navigation page ----
    TPanel* PanNavigation = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* LabelUrl = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* LabelDescription = nullptr;
    TLabel* Label25 = nullptr;
    QLineEdit* EditCherche = nullptr;

    // ---- Ajouter page ----
    TPanel* PanAjouter = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    QLineEdit* EditAjouterNom = nullptr;
    TLabel* Label11 = nullptr;
    QLineEdit* EditAjouterUrl = nullptr;
    TSelButton* SelButton1 = nullptr;
    TLabel* Label12 = nullptr;
    QLineEdit* EditAjouterDescription = nullptr;
    TEncartaButton* EncartaButton1 = nullptr;
    TEncartaButton* EncartaButton2 = nullptr;

    // ---- à Propos page ----
    TPanel* PanaPropos = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* Image2 = nullptr;
    TLabel* LabelAbout = nullptr;
    TLabel* RxGIFAnimator1 = nullptr;
    QMovie* Animation = nullptr;

    // ---- Configuration page ----
    TPanel* PanConfiguration = nullptr;
    TLabel* Label21 = nullptr;
    TLabel* Label22 = nullptr;
    QLineEdit* EditSauvegarde = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBoxOnTop = nullptr;
    QCheckBox* CheckBoxSauveToujours = nullptr;
    TLabel* Label23 = nullptr;

    // ---- context menu and modify panel ----
    QMenu* PopupMenu1 = nullptr;
    QAction* EffaerleLienSelectionn1 = nullptr;
    QAction* ModifierLeLien1 = nullptr;
    TPanel* PanModifier = nullptr;
    TLabel* Label24 = nullptr;
    QLineEdit* EditaModifier = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    // The path field's text: the data file's path, as bytes.
    std::string CheminSauvegarde() const;
    void SetCheminSauvegarde(const std::string& path);

    // ---- handlers ----
    void FormCreate();
    // The close query: true when the program is to end, false when the window
    // stays open (a failed save the user does not give up, or the question
    // put away with Escape).
    bool FormCloseQuery();
    // The session manager asks before log-off: the close query once (without
    // any question when no interaction is allowed). The program does not quit
    // here; true lets the session end.
    bool LogOffQuery(bool interactionAllowed);
    // SauverListes, asking first (default "Non") when another program wrote
    // the data file since the book read it. False when the user keeps that
    // file: nothing is written and the change stays pending.
    bool SauverLivre();
    void Sauvermesliensactuel1Click();
    void moi1Click();
    void MonSite1Click();

    void ListNomClick();
    void ListNomDblClick();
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

    void Button1Click();
    void CheckBoxOnTopClick();
    void CheckBoxSauveToujoursClick();

    void EffaerleLienSelectionn1Click();
    void ModifierLeLien1Click();
    void Button2Click();
    void Button3Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildFrame();
    void BuildMenus();
    void BuildNavigation(QWidget* page);
    void BuildAjouter(QWidget* page);
    void BuildAPropos(QWidget* page);
    void BuildConfiguration(QWidget* page);
    void BuildModifier();
    void BuildFavoris();
    // Start-up, before the book is read: the window shown painted.
    void PaintBeforeLoading();

    // Sets a check box from code. Its handler runs as for a click, but what
    // it throws reaches the caller instead of the error box.
    void SetCheckedFromCode(QCheckBox* box, bool checked);
    std::string ReadSetting(const std::function<std::string()>& read);
    bool AskQuitWithoutSaving();
    void RunCheckBoxHandler(void (TMainForm::*handler)());

    std::optional<TLinkBook> book_; // made once ListNom exists
    std::string cheminSauvegarde_;
    bool settingFromCode_ = false;
    bool closeAgreed_ = false; // the close query said yes at log-off
    bool paintingBeforeLoad_ = false;
    bool closeDeferred_ = false; // asked to close while painting before the load
    std::exception_ptr handlerError_;
};

// The program's main window.
extern TMainForm* MainForm;
