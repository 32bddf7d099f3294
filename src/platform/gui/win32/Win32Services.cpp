/*
 * Carries the program's requests to the system: message boxes, beeps, pauses, the shell, window
 * positions and file dialogs. ChooseFile is the one with several steps: it splits the suggested
 * path with the help of IsFolder, has DialogFilter build the list of patterns, then runs the open
 * or the save dialog. No state is kept between calls.
 */
#include "Win32Services.h"

#include "Win32Peer.h"

#include <commdlg.h>
#include <shellapi.h>
#include <vector>

int Win32Services::ShowBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) {
    return ::MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type);
}

// The `::` matters here and in the methods named like their system function: without it they would
// call themselves.
void Win32Services::MessageBeep(UINT type) {
    ::MessageBeep(type);
}

void Win32Services::Sleep(DWORD milliseconds) {
    ::Sleep(milliseconds);
}

bool Win32Services::OpenInShell(HWND owner, const std::string& verb, const std::string& file,
                                int showCommand) {
    const std::wstring wideVerb = Wide(verb);
    // An empty verb goes as null, which asks for the file type's default action.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, verb.empty() ? nullptr : wideVerb.c_str(), Wide(file).c_str(),
                        nullptr, nullptr, showCommand));
    // ShellExecute's result is a number in a handle's type: above 32 means success, while 2 (file
    // not found) gives false.
    return result > 32;
}

void Win32Services::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                                 UINT flags) {
    ::SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

namespace {

// "Description (*.a *.b)" as the dialog reads it: the description, NUL,
// "*.a;*.b", NUL, NUL.
std::string DialogFilter(const std::string& filter) {
    std::string patterns;
    // The last parentheses count: "Images (old) (*.bmp *.gif)" gives "*.bmp;*.gif".
    const std::size_t open = filter.rfind('(');
    const std::size_t close = filter.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        patterns = filter.substr(open + 1, close - open - 1);
        for (char& c : patterns) {
            if (c == ' ') {
                c = ';';
            }
        }
    } else {
        patterns = "*.*";
    }
    std::string result = filter;
    // Added as a character: appending the literal "\0" would add nothing.
    result += '\0';
    result += patterns;
    result += '\0';
    result += '\0';
    return result;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set and would pass for a
    // folder without the first test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::string Win32Services::ChooseFile(HWND owner, FileChoice kind, const std::string& title,
                                      const std::string& filter, const std::string& suggested) {
    // Filled with NULs, so the name field starts empty for a folder, and a long name, cut one
    // short of the end, stays terminated.
    std::vector<char> file(MAX_PATH * 4, '\0');
    std::string folder;
    if (IsFolder(suggested)) {
        folder = suggested;
    } else {
        const std::size_t last = suggested.find_last_of("\\/");
        folder = last == std::string::npos ? std::string() : suggested.substr(0, last);
        const std::string name = last == std::string::npos ? suggested : suggested.substr(last + 1);
        name.copy(file.data(), std::min(name.size(), file.size() - 1));
    }
    const std::string filters = DialogFilter(filter);
    // A name typed without its ending gets the filter's first one.
    const std::size_t star = filter.find("*.");
    // For "Books (*.dat *.bak)" the star is at 7 and the next space at 12: 12 - 7 - 2 leaves the 3
    // characters "dat".
    const std::string ending =
        star == std::string::npos ? std::string()
                                  : filter.substr(star + 2, filter.find_first_of(" ;)", star) - star - 2);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // The dialog gets bare pointers, so the strings behind them must live until it returns.
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    bool chosen = false;
    if (kind == FileChoice::Save) {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        dialog.lpstrDefExt = ending.empty() ? nullptr : ending.c_str();
        chosen = ::GetSaveFileNameA(&dialog) != FALSE;
    } else {
        dialog.Flags |= OFN_FILEMUSTEXIST;
        chosen = ::GetOpenFileNameA(&dialog) != FALSE;
    }
    // Cancelling and failing both give an empty string.
    return chosen ? std::string(file.data()) : std::string();
}
