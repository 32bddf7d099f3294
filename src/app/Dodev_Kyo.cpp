// Dodev_Kyo: keeps a personal collection of web links.
#include "platform/gui/Application.h"
#include "platform/gui/QtServices.h"
#include "windows/Main_Form.h"
#include "windows/RepertoireForm.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dodev_Kyo"));
    QApplication::setOrganizationName(QStringLiteral("Zorlaque"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zorlaque.Dodev_Kyo"));
    QtServices services;
    SetServices(&services);
    Application().Title = "Dodev_Kyo   par   Zorlaque";

    MainForm = new TMainForm;
    Application().MainForm = MainForm;
    Form1 = new TForm1(MainForm);

    // Asked to close at log-off: the same close query, which may save.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        manager.allowsInteraction(); // the question may need to be asked
        if (!MainForm->FormCloseQuery()) {
            manager.cancel();
        } else {
            QCoreApplication::quit();
        }
    });

    MainForm->show();
    const int code = QApplication::exec();
    delete Form1;
    delete MainForm;
    SetServices(nullptr);
    return code;
}
