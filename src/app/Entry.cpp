#include "Entry.h"

#include "platform/gui/Application.h"
#include "platform/gui/QtTranslations.h"
#include "windows/Main_Form.h"

#include <QApplication>
#include <QSessionManager>

void SetUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Dodev_Kyo"));
    QApplication::setOrganizationName(QStringLiteral("Zorlaque"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.zorlaque.Dodev_Kyo"));
    Application().Title = "Dodev_Kyo   par   Zorlaque";
    InstallQtTranslations(app);
}

void HandleLogOff(const LogOffRequest& request) {
    if (MainForm && !MainForm->LogOffQuery(request.AllowsInteraction())) {
        request.Cancel();
    }
}

void InstallLogOffHandler(QGuiApplication& app) {
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        HandleLogOff(
            {[&manager] { return manager.allowsInteraction(); }, [&manager] { manager.cancel(); }});
    });
}
