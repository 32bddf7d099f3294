#pragma once
// The services for tests: every call is logged, message boxes are answered
// from a script, nothing is shown, opened, sounded or waited for.
#include "platform/core/Services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct RecordedMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

struct RecordedShellExecute {
    std::string verb;
    std::string file;
    int showCommand;
};

struct RecordedWindowPos {
    HWND window;
    HWND insertAfter;
    int x, y, cx, cy;
    UINT flags;
};

class RecordingServices final : public IPlatformServices {
public:
    RecordingServices();           // installs itself
    ~RecordingServices() override; // puts back what it replaced

    // Answers for the next message boxes, in order. Without one a box is
    // answered IDOK (or IDNO for a Yes/No box).
    std::deque<int> answers;

    // Every call in order, one line each: "MessageBox <caption>", "Beep 0",
    // "Sleep 100", "Shell <verb> <file> <show>", "SetWindowPos <after> <flags>".
    std::vector<std::string> log;
    std::vector<RecordedMessageBox> boxes;
    std::vector<RecordedShellExecute> shells;
    std::vector<RecordedWindowPos> windowPositions;
    std::vector<UINT> beeps;
    std::vector<DWORD> sleeps;

    // Answers for the next file dialogs, in order; "" (cancel) without one.
    std::deque<std::string> fileChoices;

    // When false, every OpenInShell reports that nothing could open the
    // address (it is still logged).
    bool shellSucceeds = true;

    // Called inside ShowBox before it answers, e.g. to look at the window.
    std::function<void(const RecordedMessageBox&)> onMessageBox;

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

    void Clear();

private:
    IPlatformServices* previous_;
};
