// Dodev_Kyo: keeps a personal collection of web links.
#include "Entry.h"
#include "platform/core/TRegistry.h"
#include "platform/gui/Application.h"
#include "windows/Main_Form.h"
#include "windows/RepertoireForm.h"

int main(int argc, char* argv[]) {
    TApplication& application = Application();
    application.Initialize(argc, argv);
    application.Title = "Dodev_Kyo   par   Zorlaque";

    int code = 0;
    // One window per settings store: a second start shows the first one.
    if (application.BecomeOnlyInstance(RegistryIdentity())) {
        TMainForm mainForm;
        TForm1 form1(mainForm);
        WireApplication(mainForm, form1);
        mainForm.ShowWindow();
        code = application.Run();
    } else {
        application.ActivateFirstInstance(10000);
    }
    application.Finalize();
    return code;
}
