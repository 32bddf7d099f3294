#pragma once
// The command line's services: no beep, no pause, no box. A question is
// answered No, so nothing that asks first goes ahead.
#include "platform/core/Services.h"

class QuietServices final : public IPlatformServices {
public:
    QuietServices();           // installs itself
    ~QuietServices() override; // puts back what it replaced
    QuietServices(const QuietServices&) = delete;
    QuietServices& operator=(const QuietServices&) = delete;

    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override;
    void MessageBeep(UINT) override {}
    void Sleep(DWORD) override {}
    bool ShellExecute(HWND, const std::string&, const std::string&, int) override { return false; }
    void SetWindowPos(HWND, HWND, int, int, int, int, UINT) override {}

private:
    IPlatformServices* previous_;
};
