#include "Services.h"

#include <chrono>
#include <thread>

namespace {

// Silent, but pauses are real and an address counts as opened.
class QuietServices final : public SilentServices {
public:
    void Sleep(DWORD milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    bool OpenInShell(HWND, const std::string&, const std::string&, int) override { return true; }
};

QuietServices quiet;
IPlatformServices* current = &quiet;

} // namespace

IPlatformServices& Services() {
    return *current;
}

IPlatformServices* SetServices(IPlatformServices* services) {
    IPlatformServices* previous = current;
    current = services ? services : &quiet;
    return previous == &quiet ? nullptr : previous;
}

int MessageBoxA(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return current->ShowBox(owner, text, caption, type);
}

bool ShellExecuteA(HWND owner, const std::string& verb, const std::string& file,
                   const std::string& /*parameters*/, const std::string& /*directory*/,
                   int showCommand) {
    return current->OpenInShell(owner, verb, file, showCommand);
}

std::string ChooseFile(HWND owner, IPlatformServices::FileChoice kind, const std::string& title,
                       const std::string& filter, const std::string& suggested) {
    return current->ChooseFile(owner, kind, title, filter, suggested);
}
