// A stand-in for the Windows program while its window is being written: the
// main window's title and client size under a one-item menu bar, the
// settings read through the program's settings layer, and the closing
// question. The end-to-end machinery under Wine (the prefix, session.sh) is
// tested with it; once Dodev_Kyo.exe builds, the same tests run that.
//
// Closing asks "Votre Liste de Viriv à changer": Oui writes the data file
// it read at start without its first link (the change a test makes), Non
// ends without writing, and Escape (Wine answers IDCANCEL) keeps the window.
// "OnTop" at "1" makes the window stay above the others.
#include "common/MakerAddresses.h"
#include "settings/SettingsStore.h"

#include "platform/core/WinTypes.h"

#include <string>

namespace {

const char* const ClassName = "Dodev_Kyo_StandIn";
std::string dataFile;
std::string book; // the data file's bytes, read at start

std::string ReadAll(const std::string& path) {
    std::string bytes;
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    ::CloseHandle(file);
    return bytes;
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool whole =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    return ::CloseHandle(file) && whole;
}

// The book without its first link: its first three lines.
std::string WithoutFirstLink(const std::string& bytes) {
    std::size_t at = 0;
    for (int line = 0; line < 3 && at != std::string::npos; ++line) {
        at = bytes.find("\r\n", at);
        at = at == std::string::npos ? at : at + 2;
    }
    return at == std::string::npos ? std::string() : bytes.substr(at);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        switch (::MessageBoxA(window, "Votre Liste de Viriv \xE0 changer\r\r", "Sauvegarde",
                              MB_ICONQUESTION | MB_YESNO)) {
        case IDYES:
            if (!WriteAll(dataFile, WithoutFirstLink(book))) {
                ::MessageBoxA(window, ("Cannot create file " + dataFile).c_str(),
                              "Dodev_Kyo   par   Zorlaque", MB_ICONERROR | MB_OK);
                return 0;
            }
            break;
        case IDNO:
            break;
        default: // Escape: not now
            return 0;
        }
        ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    StartupSettingsReader settings;
    const bool onTop = OptionActive(settings.ReadOnTop());
    dataFile = settings.ReadSauvegarde();
    if (dataFile.empty()) {
        dataFile = "c:\\dodev.dat";
    }
    book = ReadAll(dataFile);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(1));
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    if (!::RegisterClassA(&windowClass)) {
        return 1;
    }
    const HMENU menu = ::CreateMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "   Sauver   ");

    // 415 x 340 client pixels below the menu bar, centred on the screen.
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    RECT bounds{0, 0, 415, 340};
    ::AdjustWindowRect(&bounds, style, TRUE);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const std::string title = std::string("Stockez vos Viriv avec   Dodev_Kyo   v ") + VersionShown;
    const HWND window = ::CreateWindowExA(0, ClassName, title.c_str(), style,
                                          (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                          (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
                                          height, nullptr, menu, instance, nullptr);
    if (!window) {
        return 1;
    }
    if (onTop) {
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ::ShowWindow(window, show);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
