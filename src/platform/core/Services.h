#pragma once
// Everything with a side effect a test must not cause goes through one
// replaceable object: message boxes, opening an address, beeps, pauses and
// window stacking. The GUI installs the real one at start; tests install a
// recorder.
#include "WinTypes.h"

#include <string>

class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;
    // A Yes/No box dismissed without an answer (Escape, its close button)
    // gives IDCANCEL: the caller then changes nothing.
    virtual int ShowBox(HWND owner, const std::string& text, const std::string& caption,
                        UINT type) = 0;
    virtual void MessageBeep(UINT type) = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
    // False when nothing on the system could take the address.
    virtual bool OpenInShell(HWND owner, const std::string& verb, const std::string& file,
                             int showCommand) = 0;
    virtual void SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags) = 0;
    // The file dialog: a file to open or a name to save under, as the file
    // system spells it; "" when the user cancels. `filter` reads
    // "Description (*.a *.b)". A service without dialogs chooses nothing.
    enum class FileChoice { Open, Save };
    virtual std::string ChooseFile(HWND /*owner*/, FileChoice /*kind*/,
                                   const std::string& /*title*/, const std::string& /*filter*/,
                                   const std::string& /*suggested*/) {
        return {};
    }
};

// The services of a program without windows (the command line, the tests'
// helper processes): no box (a question is answered No), no sound, no pause,
// nothing opened, no window moved.
class SilentServices : public IPlatformServices {
public:
    int ShowBox(HWND, const std::string&, const std::string&, UINT type) override {
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    void MessageBeep(UINT) override {}
    void Sleep(DWORD) override {}
    bool OpenInShell(HWND, const std::string&, const std::string&, int) override { return false; }
    void SetWindowPos(HWND, HWND, int, int, int, int, UINT) override {}
};

// The services in force. Never null: a quiet stand-in (real pauses, nothing
// else) serves until the application installs its own.
IPlatformServices& Services();

// Installs `services` (not owned) and returns the one it replaces. nullptr
// puts the quiet stand-in back.
IPlatformServices* SetServices(IPlatformServices* services);

// The calls under the names the program uses. They take std::string where
// Windows' own take char pointers, so both can be declared at once. Beeps,
// pauses and window moves are asked of Services() itself: their Windows
// namesakes take the very same parameters.
// A text too long for a box (a name of megabytes) is cut with "\x85" (…):
// its last paragraph, the question, is kept whole when it is short.
int MessageBoxA(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The text MessageBoxA shows for `text`.
std::string BoxText(const std::string& text);
// verb may be empty: the shell's default action. False when nothing could
// open the file.
bool ShellExecuteA(HWND owner, const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& directory, int showCommand);
std::string ChooseFile(HWND owner, IPlatformServices::FileChoice kind, const std::string& title,
                       const std::string& filter, const std::string& suggested);
