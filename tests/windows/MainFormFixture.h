#pragma once
// A main window built as at program start, in the test's own HOME, with the
// recording services in place of the real ones. The test sees the window
// through its controls' names (the view below) and, where it acts as a user,
// through their Qt widgets.
#include "ButtonComps/ButtonComps.h"
#include "platform/core/TRegistry.h"
#include "platform/gui/Application.h"
#include "platform/gui/ComCtrls.h"
#include "platform/gui/ExtCtrls.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/StdCtrls.h"
#include "platform/gui/qt/AnsiQt.h"
#include "platform/gui/qt/ListBoxView.h"
#include "platform/gui/qt/QtPeer.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"
#include "windows/Main_Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { Application().Title = "Dodev_Kyo   par   Zorlaque"; }
    void TearDown() override {
        Application().MainForm = nullptr;
        form.reset();
    }

    std::string DataFile() const { return TestHome() + "/dodev.dat"; }
    std::string RegFile() const { return RegistryFilePath(); }

    void Start() {
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        Application().MainForm = form.get();
    }
    // A program that ends, and a new one that starts with what was stored.
    void Restart() {
        form.reset();
        services.Clear();
        Start();
    }

    void WriteReg(const std::string& values) {
        WriteFileBytes(RegFile(),
                       "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorlaque\\Dodev_Kyo]\r\n" +
                           values);
    }

    // ---- the window's view: its components by name ----
    template <class T> T& C(const std::string& name) const {
        auto* found = dynamic_cast<T*>(form->FindComponent(name));
        if (!found) {
            throw std::logic_error("no component " + name + " of that kind");
        }
        return *found;
    }
    // The Qt widget behind a control, as a user's input reaches it.
    template <class Q = QWidget> Q* W(const std::string& name) const {
        return WidgetOf<Q>(C<TControl>(name));
    }
    QWidget* Window() const { return WidgetOf(*form); }

    TListBox& ListNom() const { return C<TListBox>("ListNom"); }
    ListBoxView* ListView() const { return WidgetOf<ListBoxView>(ListNom()); }
    TLabel& LabelUrl() const { return C<TLabel>("LabelUrl"); }
    TLabel& LabelDescription() const { return C<TLabel>("LabelDescription"); }
    TEdit& Edit(const std::string& name) const { return C<TEdit>(name); }
    TMenuItem& Item(const std::string& name) const { return C<TMenuItem>(name); }
    TPageControl& Pages() const { return C<TPageControl>("PageControl1"); }
    TCheckBox& CheckBox(const std::string& name) const { return C<TCheckBox>(name); }
    // The book's hidden lists.
    const TStringList& Urls() const { return dynamic_cast<TStringList&>(form->Book().ListUrl); }
    const TStringList& Descriptions() const {
        return dynamic_cast<TStringList&>(form->Book().ListDescription);
    }

    std::string Name(int i) const { return std::string(ListNom().Items().Get(i)); }
    int Count() const { return ListNom().Items().Count(); }
    std::string UrlLabel() const { return LabelUrl().Caption(); }
    std::string DescriptionLabel() const { return LabelDescription().Caption(); }

    void ClickName(int i) {
        const QRect r = ListView()->visualRect(ListView()->model()->index(i, 0));
        QTest::mouseClick(ListView()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The name list's context menu while it is open, or nullptr.
    static QWidget* PopupMenuWidget() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("PopupMenu1") && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    static bool PopupMenuShown() { return PopupMenuWidget() != nullptr; }
    static void HidePopupMenu() {
        if (QWidget* menu = PopupMenuWidget()) {
            menu->close();
        }
    }
    // A press and release at the middle of a control's widget.
    static void Press(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    // As the user's choice in a menu.
    void Choose(const std::string& item) { Item(item).Click(); }
    void Delete(int i) {
        ListNom().SetItemIndex(i);
        Choose("EffaerleLienSelectionn1");
    }

    RecordingServices services;
    std::unique_ptr<TMainForm> form;
};

// "a\r\nb\r\n..." from lines.
inline std::string Crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\r\n";
    }
    return out;
}
