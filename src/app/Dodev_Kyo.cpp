// Dodev_Kyo: keeps a personal collection of web links.
#include "Entry.h"
#include "platform/core/TRegistry.h"
#include "platform/gui/Application.h"
#include "platform/gui/QtServices.h"
#include "platform/gui/SingleInstance.h"
#include "windows/Main_Form.h"
#include "windows/OpenAddress.h"
#include "windows/RepertoireForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetUpApplication(app);

    // One window per settings file: a second start shows the first one.
    SingleInstance instance(RegistryFilePath());
    if (!instance.BecomePrimary()) {
        instance.ActivatePrimary(10000);
        return 0;
    }

    QtServices services;
    SetServices(&services);

    TMainForm mainForm;
    MainForm = &mainForm;
    Application().MainForm = &mainForm;
    TForm1 form1(&mainForm);
    Form1 = &form1;

    instance.OnActivationRequested = [&mainForm] { BringToFront(&mainForm); };
    services.OnOpenFailed = [&mainForm](const std::string& address) {
        ShowCannotOpen(&mainForm, address);
    };
    InstallLogOffHandler(app);

    mainForm.show();
    const int code = QApplication::exec();
    Application().MainForm = nullptr;
    SetServices(nullptr);
    return code;
}
