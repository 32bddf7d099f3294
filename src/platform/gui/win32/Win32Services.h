#pragma once
// The real services on Windows: the system's message boxes, the shell, the
// beep, the pause, window stacking and the common file dialogs. Texts are
// the program's Windows-1252 bytes, shown through their UTF-16 form so that
// they read the same whatever the system's code page.
#include "platform/core/Services.h"

class Win32Services final : public IPlatformServices {
public:
    int ShowBox(HWND owner, const std::string& text, const std::string& caption,
                UINT type) override;
    void MessageBeep(UINT type) override;
    void Sleep(DWORD milliseconds) override;
    bool OpenInShell(HWND owner, const std::string& verb, const std::string& file,
                     int showCommand) override;
    void SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                      UINT flags) override;
    std::string ChooseFile(HWND owner, FileChoice kind, const std::string& title,
                           const std::string& filter, const std::string& suggested) override;
};
