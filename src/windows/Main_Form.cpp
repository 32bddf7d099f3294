#include "Main_Form.h"
#include "OpenAddress.h"

#include "common/MakerAddresses.h"
#include "kyoOnTop/kyoOnTop.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Services.h"
#include "platform/gui/AnsiQt.h"
#include "platform/gui/Application.h"
#include "platform/gui/Hwnd.h"
#include "platform/gui/ShownText.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TListBox.h"
#include "platform/gui/TPageControl.h"
#include "settings/SettingsStore.h"
#include "windows/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

TMainForm* MainForm = nullptr;

namespace {
const QString DesignCaption = QStringLiteral("Stockez vos Viriv avec   Dodev_Kyo   v ");
constexpr int ClientWidth = 415;
constexpr int ClientHeight = 340;
} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    BuildFrame();
    BuildMenus();
    BuildNavigation(PageControl1->Page(0));
    book_.emplace(ListNom->Items(), ListUrl, ListDescription, ListTemp);
    BuildAjouter(PageControl1->Page(1));
    BuildAPropos(PageControl1->Page(2));
    BuildConfiguration(PageControl1->Page(3));
    BuildModifier();
    BuildFavoris();

    // The stay-on-top component comes last and is loaded with OnTop off,
    // which already acts on the window.
    kyoOnTop1 = new TkyoOnTop(this);
    kyoOnTop1->Name = "kyoOnTop1";
    kyoOnTop1->SetOnTop(false);

    FormCreate();
}

TMainForm::~TMainForm() {
    delete kyoOnTop1;
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::BuildFrame() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(DesignCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/dodev.png")));
    setFont(Ui::PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    PageControl1 = new TPageControl(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, ClientWidth, ClientHeight);
    PageControl1->AddPage(QStringLiteral("  Navigation  "), QStringLiteral("Navigation"));
    PageControl1->AddPage(QStringLiteral("  Ajouter  "), QStringLiteral("Ajouter"));
    PageControl1->AddPage(QStringLiteral("  à Propos  "), QStringLiteral("aPropos"));
    PageControl1->AddPage(QStringLiteral("  Configuration  "), QStringLiteral("Configuration"));
}

void TMainForm::BuildMenus() {
    Outils1 = menuBar()->addMenu(QStringLiteral("   Sauver   "));
    Sauvermesliensactuel1 =
        Outils1->addAction(Ui::MenuPicture(0), QStringLiteral("Sauver mes liens actuels"));
    Sauvermesliensactuel1->setShortcut(QKeySequence::Save);
    propos1 = menuBar()->addMenu(QStringLiteral("   à propos"));
    moi1 = propos1->addAction(Ui::MenuPicture(3), QStringLiteral("Dodev_Kyo"));
    MonSite1 = propos1->addAction(Ui::MenuPicture(2), QStringLiteral("Mon Site"));

    connect(Sauvermesliensactuel1, &QAction::triggered, this,
            GuardedSlot([this] { Sauvermesliensactuel1Click(); }));
    connect(moi1, &QAction::triggered, this, GuardedSlot([this] { moi1Click(); }));
    connect(MonSite1, &QAction::triggered, this, GuardedSlot([this] { MonSite1Click(); }));

    // Fix the size once the menu bar is there: the client area stays 415 x 340.
    setFixedSize(sizeHint());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());
}

std::string TMainForm::CheminSauvegarde() const {
    return cheminSauvegarde_;
}

void TMainForm::SetCheminSauvegarde(const std::string& path) {
    cheminSauvegarde_ = path;
    EditSauvegarde->setText(ShownText(path));
}

void TMainForm::FormCreate() {
    Book().VersionTexte = VersionShown;
    PageControl1->SetActivePageIndex(0);
    setWindowTitle(DesignCaption + ToQString(Book().VersionTexte));
    LabelAbout->SetCaption(LabelAbout->text() + ToQString(Book().VersionTexte));
    ListTemp.Clear();

    // An error stops the sequence at its step; the window still shows.
    Guarded([this] {
        StartupSettingsReader settings;
        if (OptionActive(ReadSetting([&] { return settings.ReadOnTop(); }))) {
            SetCheckedFromCode(CheckBoxOnTop, true);
        }
        if (OptionActive(ReadSetting([&] { return settings.ReadSauveToujours(); }))) {
            SetCheckedFromCode(CheckBoxSauveToujours, true);
            Book().SauvegardeAuto = Oui;
        }
        const std::string path = ReadSetting([&] { return settings.ReadSauvegarde(); });
        // A path this system cannot have (a Windows path, a relative one) is
        // never resolved against the working folder: the default stays.
        if (!path.empty() && IsPathOfThisSystem(path)) {
            SetCheminSauvegarde(path);
        }
        Book().FichierDodev = CheminSauvegarde();
        PaintBeforeLoading();
        Book().ChargerFichierDemarrage();
    });
    // The names show as soon as they are known, not once the folder dialog
    // is made and the message loop runs.
    if (isVisible()) {
        repaint();
    }
    if (closeDeferred_) {
        closeDeferred_ = false;
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
}

void TMainForm::PaintBeforeLoading() {
    // The stay-on-top component has shown the window already: it is painted
    // now, rather than left blank while a large book loads. That takes the
    // window system's events; a user's input waits for the message loop.
    if (!isVisible()) {
        return;
    }
    paintingBeforeLoad_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    paintingBeforeLoad_ = false;
    repaint();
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

void TMainForm::SetCheckedFromCode(QCheckBox* box, bool checked) {
    settingFromCode_ = true;
    handlerError_ = nullptr;
    box->setChecked(checked);
    settingFromCode_ = false;
    if (handlerError_) {
        std::rethrow_exception(std::exchange(handlerError_, nullptr));
    }
}

void TMainForm::RunCheckBoxHandler(void (TMainForm::*handler)()) {
    if (!settingFromCode_) {
        Guarded([this, handler] { (this->*handler)(); });
        return;
    }
    try {
        (this->*handler)();
    } catch (...) {
        handlerError_ = std::current_exception();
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
        switch (MessageBoxA(ToHwnd(this), "Votre Liste de Viriv \xE0 changer\r\r", "Sauvegarde",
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

bool TMainForm::SauverLivre() {
    try {
        Book().SauverListes();
    } catch (const EFichierModifie& changed) {
        // Another program wrote the file since the book read it: replacing
        // it would lose what that program wrote, so only on the user's word.
        if (MessageBoxA(ToHwnd(this),
                        std::string(changed.what()) + "\r\rLe remplacer par votre liste actuelle ?",
                        "Sauvegarde", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            return false;
        }
        Book().SauverListes(true);
    }
    return true;
}

bool TMainForm::AskQuitWithoutSaving() {
    return MessageBoxA(ToHwnd(this),
                       "Vos liens n'ont pas pu \xEAtre sauvegard\xE9s.\r\r"
                       "Quitter quand m\xEAme, sans sauvegarder ?",
                       "Sauvegarde", MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (paintingBeforeLoad_) {
        // Asked to close before the book is read: the close query would save
        // an empty book. It is answered once start-up is over, as a queued
        // window message would be.
        closeDeferred_ = true;
        event->ignore();
        return;
    }
    if (FormCloseQuery()) {
        event->accept();
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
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
        qApp->installEventFilter(this);
    }
    return closeAgreed_;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        closeAgreed_ = false;
        qApp->removeEventFilter(this);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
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
    OpenAddress(this, MakerPersonalSite, "open", SW_SHOWNORMAL);
}
