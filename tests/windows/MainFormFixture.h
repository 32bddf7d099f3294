#pragma once
// A main window built as at program start, in the test's own HOME, with the
// recording services in place of the real ones.
#include "platform/core/TRegistry.h"
#include "platform/gui/AnsiQt.h"
#include "platform/gui/Application.h"
#include "platform/gui/Hwnd.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TListBox.h"
#include "platform/gui/TPageControl.h"
#include "platform/gui/TPanel.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"
#include "windows/Main_Form.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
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

    std::string Name(int i) const { return std::string(form->ListNom->Items().Get(i)); }
    int Count() const { return form->ListNom->Items().Count(); }
    std::string UrlLabel() const { return ToAnsi(form->LabelUrl->text()); }
    std::string DescriptionLabel() const { return ToAnsi(form->LabelDescription->text()); }

    void ClickName(int i) {
        const QRect r = form->ListNom->visualRect(form->ListNom->model()->index(i, 0));
        QTest::mouseClick(form->ListNom->viewport(), Qt::LeftButton, {}, r.center());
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
