/*
 * Takes the place of the platform's services while it lives, noting calls and giving prepared
 * answers. The constructor installs the object and the destructor puts the previous services back,
 * so nested ones must end in reverse order. The log keeps the order of calls across all kinds.
 */
#include "RecordingServices.h"

#include <cstdint>

RecordingServices::RecordingServices() : previous_(SetServices(this)) {
}

RecordingServices::~RecordingServices() {
    SetServices(previous_);
}

int RecordingServices::ShowBox(HWND owner, const std::string& text, const std::string& caption,
                               UINT type) {
    RecordedMessageBox box{owner, text, caption, type};
    boxes.push_back(box);
    log.push_back("MessageBox " + caption);
    // Runs before an answer is taken, so the handler can still queue the one for this box.
    if (onMessageBox) {
        onMessageBox(box);
    }
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Unprepared boxes get No or OK. The mask drops the icon bits: MB_YESNO | MB_ICONQUESTION
    // still counts as MB_YESNO.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

void RecordingServices::MessageBeep(UINT type) {
    beeps.push_back(type);
    log.push_back("Beep " + std::to_string(type));
}

void RecordingServices::Sleep(DWORD milliseconds) {
    sleeps.push_back(milliseconds);
    log.push_back("Sleep " + std::to_string(milliseconds));
}

bool RecordingServices::OpenInShell(HWND, const std::string& verb, const std::string& file,
                                    int showCommand) {
    shells.push_back({verb, file, showCommand});
    log.push_back("Shell " + verb + " " + file + " " + std::to_string(showCommand));
    return shellSucceeds;
}

void RecordingServices::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                                     UINT flags) {
    windowPositions.push_back({window, insertAfter, x, y, cx, cy, flags});
    // Logged as a number: HWND_TOPMOST reads "-1".
    log.push_back("SetWindowPos " + std::to_string(reinterpret_cast<std::intptr_t>(insertAfter)) +
                  " " + std::to_string(flags));
}

std::string RecordingServices::ChooseFile(HWND, FileChoice, const std::string& title,
                                          const std::string& filter, const std::string&) {
    log.push_back("ChooseFile " + title + " " + filter);
    // With nothing prepared, the dialog counts as cancelled.
    if (fileChoices.empty()) {
        return {};
    }
    std::string chosen = std::move(fileChoices.front());
    fileChoices.pop_front();
    return chosen;
}

// Forgets the records only; queued answers and file choices remain.
void RecordingServices::Clear() {
    log.clear();
    boxes.clear();
    shells.clear();
    windowPositions.clear();
    beeps.clear();
    sleeps.clear();
}
