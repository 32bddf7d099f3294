#pragma once
// The real services on a desktop: Qt message boxes, the desktop's URL
// handler, the system beep, window flags.
#include "platform/core/Services.h"

#include <QObject>
#include <QString>
#include <functional>

class QtServices final : public IPlatformServices {
public:
    QtServices();
    // Stops waiting for openers still running; what they started lives on.
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    int ShowBox(HWND owner, const std::string& text, const std::string& caption,
                UINT type) override;
    void MessageBeep(UINT type) override;
    void Sleep(DWORD milliseconds) override;
    // The desktop's opener may give up after it has started (xdg-open finds
    // no browser), which ShellExecute cannot know at once: then
    // Application().OnOpenFailed hears of it.
    bool OpenInShell(HWND owner, const std::string& verb, const std::string& file,
                     int showCommand) override;
    void SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                      UINT flags) override;
    std::string ChooseFile(HWND owner, FileChoice kind, const std::string& title,
                           const std::string& filter, const std::string& suggested) override;

private:
    QObject openers_; // the xdg-open processes not finished yet
};

// What the shell would open for `file`: an address beginning with "www." gets
// "http://" in front, as the Windows shell does; nothing else is changed.
// An empty result means there is nothing to open.
QString AddressToOpen(const std::string& file);
