/*
 * Connects the two windows to each other, to the global pointers and to the application's
 * callbacks.
 */
#include "Entry.h"

#include "platform/gui/Application.h"
#include "windows/Main_Form.h"
#include "windows/RepertoireForm.h"

void WireApplication(TMainForm& mainForm, TForm1& folderDialog) {
    TApplication& application = Application();
    MainForm = &mainForm;
    Form1 = &folderDialog;
    application.MainForm = &mainForm;
    mainForm.SetFolderDialog(&folderDialog);
    // This callback and the two below keep a reference to mainForm, so the window must still exist
    // whenever one of them runs.
    application.OnActivate = [&mainForm] { Application().BringToFront(mainForm); };
    application.OnOpenFailed = [&mainForm](const std::string& address) {
        mainForm.ShowCannotOpen(address);
    };
    application.OnQueryEndSession = [&mainForm](bool interactionAllowed) {
        return mainForm.LogOffQuery(interactionAllowed);
    };
}
