#include "Services.h"

#include <algorithm>
#include <chrono>
#include <string_view>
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

namespace {

// What a box can show and a person read: a screenful at most.
constexpr std::size_t BoxTextLimit = 1000;
constexpr std::size_t BoxLineLimit = 25;
// The last line, the question, is kept whole up to this length; the end of a
// longer one is kept.
constexpr std::size_t QuestionLimit = 300;
constexpr std::size_t TailKept = 80;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::size_t LineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineEnd(text[i])) {
            ++lines;
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        }
    }
    return lines;
}

// At most `limit` bytes and `lines` lines from the start of `text`.
std::string_view Head(std::string_view text, std::size_t limit, std::size_t lines) {
    text = text.substr(0, limit);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineEnd(text[i])) {
            if (--lines == 0) {
                return text.substr(0, i);
            }
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        }
    }
    return text;
}

} // namespace

std::string BoxText(const std::string& text) {
    if (text.size() <= BoxTextLimit && LineCount(text) <= BoxLineLimit) {
        return text;
    }
    // body, the line ends between, and the last line (with its own ends).
    const std::string_view all = text;
    std::size_t end = all.size();
    while (end > 0 && IsLineEnd(all[end - 1])) {
        --end;
    }
    std::size_t lastLine = end;
    while (lastLine > 0 && !IsLineEnd(all[lastLine - 1])) {
        --lastLine;
    }
    std::size_t bodyEnd = lastLine;
    while (bodyEnd > 0 && IsLineEnd(all[bodyEnd - 1])) {
        --bodyEnd;
    }
    if (all.size() - lastLine > QuestionLimit || bodyEnd == 0) {
        // One long last line: its end is kept, with what closes it.
        lastLine = bodyEnd = all.size() - std::min(all.size(), TailKept);
    }
    const std::string_view tail = all.substr(bodyEnd);
    const std::size_t room = BoxTextLimit - std::min(BoxTextLimit - 1, tail.size() + 1);
    const std::size_t lines = BoxLineLimit - std::min(BoxLineLimit - 1, LineCount(tail) - 1);
    std::string shown(Head(all.substr(0, bodyEnd), room, lines));
    shown += '\x85'; // …
    shown += tail;
    return shown;
}

int MessageBoxA(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return current->ShowBox(owner, BoxText(text), caption, type);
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
