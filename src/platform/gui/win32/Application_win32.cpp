// The application on Win32: the message loop, work posted to it, one running
// program per settings key, and the session's end (FormPeer answers
// WM_QUERYENDSESSION).
#include "FormPeer.h"
#include "Win32Loop.h"
#include "Win32Services.h"
#include "platform/core/MessageLoop.h"
#include "platform/gui/Application.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/Menus.h"
#include "platform/gui/StdCtrls.h"

#include <commctrl.h>
#include <cstdio>
#include <memory>
#include <objbase.h>
#include <vector>

namespace {

// Carries in lParam a pointer to a std::function on the heap; MessagesProc takes it over and frees
// it.
constexpr UINT RunPosted = WM_APP + 1;
constexpr const wchar_t* MessagesClass = L"DodevKyoMessages";
// A later start looks for the window by this class and the instance name, so both programs must
// use the same spelling.
constexpr const wchar_t* InstanceClass = L"DodevKyoInstance";

struct PendingInput {
    // Kept as a handle, not a TForm pointer, so that HandleMessage can ask whether the window
    // still exists.
    HWND form;
    std::function<void()> call;
};

// What Initialize makes and the program keeps to its end.
struct Win32Program {
    std::unique_ptr<Win32Services> services;
    HWND messages = nullptr;
    HANDLE instanceMutex = nullptr;
    HWND instanceWindow = nullptr;
    std::wstring instanceName;
    // 0 until BecomeOnlyInstance registers the message.
    UINT activateMessage = 0;
    std::vector<PendingInput> atNextInput;
};

Win32Program& Program() {
    static Win32Program program;
    return program;
}

LRESULT CALLBACK MessagesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RunPosted) {
        // Owned from here on, so the function is freed however the call ends.
        std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        RunGuarded(*call);
        return 0;
    }
    // The test against 0 matters: before registration activateMessage is 0, and WM_NULL, which is
    // also 0, would otherwise pass for a request.
    if (message == Program().activateMessage && message != 0) {
        if (Application().OnActivate) {
            RunGuarded(Application().OnActivate);
        }
        // ActivateFirstInstance counts exactly 1 as success. It is returned even when no
        // OnActivate is set.
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND MessageOnlyWindow(const wchar_t* windowClass, const wchar_t* name) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = MessagesProc;
    description.hInstance = ::GetModuleHandleW(nullptr);
    description.lpszClassName = windowClass;
    ::RegisterClassExW(&description);
    // A child of HWND_MESSAGE is never shown and gets no broadcasts; it exists to receive
    // messages, and FindWindowExW can find it by class and name.
    return ::CreateWindowExW(0, windowClass, name, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             description.hInstance, nullptr);
}

// Work for later reaches the loop as a message to the program's own window.
void PostToWindowLoop(std::function<void()> call) {
    auto* posted = new std::function<void()>(std::move(call));
    // Once posted, the function belongs to MessagesProc. With no window, or when posting fails, it
    // is taken back and run at once, before this returns, so the work isn't lost.
    if (!Program().messages ||
        !::PostMessageW(Program().messages, RunPosted, 0, reinterpret_cast<LPARAM>(posted))) {
        std::unique_ptr<std::function<void()>> now(posted);
        RunGuarded(*now);
    }
}

// Presses count, including those on the title bar and borders (the NC messages); moves, releases
// and the wheel don't.
bool IsUserInput(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool IsPushButton(HWND window) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (::lstrcmpiW(name, L"Button") != 0) {
        return false;
    }
    // Check boxes, radio buttons and group boxes share the class "Button"; only the type bits of
    // the style tell them apart.
    const auto style = ::GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON;
}

// The program's keys: true when one was taken.
bool ProgramKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    // The control the key is meant for is asked first, ahead of menu shortcuts, Enter and Escape.
    if (TControlPeer* peer = PeerOf(message.hwnd)) {
        if (peer->PreTranslateKey(message)) {
            return true;
        }
    }
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    // A top window that isn't one of the program's forms, such as a system message box, gives null
    // here and keeps its keys.
    auto* form = dynamic_cast<FormPeer*>(PeerOf(root));
    if (!form) {
        return false;
    }
    const auto key = static_cast<WORD>(message.wParam);
    const TShiftState shift = KeyShiftState();
    // Keys without Ctrl or Alt are not looked up among the menu items.
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) {
        if (TMenuItem* item = form->ItemForShortcut(key, shift)) {
            item->Click();
            return true;
        }
    }
    if (key == VK_RETURN && shift == TShiftState()) {
        const HWND focused = ::GetFocus();
        // A focused push button comes before the default one. With the focus in an edit or on a
        // check box, Enter goes on to the default button.
        if (focused && IsPushButton(focused)) {
            ::SendMessageW(focused, BM_CLICK, 0, 0);
            return true;
        }
        TButton* button = form->defaultButton;
        // When the default button is hidden or disabled, Enter is not taken and goes its usual
        // way.
        if (button && button->Visible() && button->Enabled()) {
            button->Click();
            return true;
        }
    }
    // Only a modal form closes on Escape, with mrCancel as its result; in other forms the key
    // passes on.
    if (key == VK_ESCAPE && shift == TShiftState() && form->Modal()) {
        form->EndModal(mrCancel);
        return true;
    }
    return false;
}

std::wstring InstanceName(const std::string& key) {
    // FNV-1a: a short name of the key for the mutex and the window.
    std::uint64_t hash = 1469598103934665603ULL;
    // Unsigned arithmetic wraps on overflow, and unsigned char keeps bytes from 0x80 up positive,
    // so the same key gives the same name in every start.
    for (const unsigned char c : key) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    // The name takes 26 characters, 10 of prefix and 16 hex digits, and its closing null.
    wchar_t name[64];
    std::swprintf(name, 64, L"Dodev_Kyo-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

// The order counts: calls waiting for input, then the program's keys, then dialog navigation, then
// ordinary dispatch. ProgramKey must precede IsDialogMessageW, which treats Enter and Escape in
// its own way.
void HandleMessage(MSG& message) {
    Win32Program& program = Program();
    if (IsUserInput(message.message) && !program.atNextInput.empty()) {
        std::vector<PendingInput> pending;
        // Emptied before anything runs: a call that registers another one leaves it for the next
        // input, and a call that opens a modal loop can't have the same list run again inside it.
        pending.swap(program.atNextInput);
        for (PendingInput& input : pending) {
            // A call whose form has been destroyed meanwhile is dropped.
            if (::IsWindow(input.form)) {
                RunGuarded(input.call);
            }
        }
    }
    if (ProgramKey(message)) {
        return;
    }
    // Tab, Shift+Tab and the arrows between the controls of a window.
    const HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // When IsDialogMessageW returns true it has already dispatched the message; going on would
    // handle it twice.
    if (root && dynamic_cast<FormPeer*>(PeerOf(root)) && ::IsDialogMessageW(root, &message)) {
        return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void TApplication::Initialize(int&, char**) {
    Win32Program& program = Program();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The window comes before the poster that sends to it.
    program.messages = MessageOnlyWindow(MessagesClass, L"");
    SetMessageLoopPoster(PostToWindowLoop);
    program.services = std::make_unique<Win32Services>();
    SetServices(program.services.get());
}

int TApplication::Run() {
    MSG message;
    int code = 0;
    for (;;) {
        // 0 means WM_QUIT, whose wParam is the exit code. A negative result is an error with no
        // message to handle, so the loop goes round again.
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            code = static_cast<int>(message.wParam);
            break;
        }
        if (got > 0) {
            HandleMessage(message);
        }
    }
    // From here on ActiveWindow no longer falls back on the main form.
    MainForm = nullptr;
    return code;
}

void TApplication::Finalize() {
    Win32Program& program = Program();
    // The poster goes first, so that no new work is sent to a window about to be destroyed.
    SetMessageLoopPoster(nullptr);
    // The window goes before the mutex: once the mutex is closed another start may become the
    // first, and this program must no longer be found under that name.
    if (program.instanceWindow) {
        ::DestroyWindow(program.instanceWindow);
        program.instanceWindow = nullptr;
    }
    if (program.instanceMutex) {
        ::ReleaseMutex(program.instanceMutex);
        ::CloseHandle(program.instanceMutex);
        program.instanceMutex = nullptr;
    }
    if (program.messages) {
        ::DestroyWindow(program.messages);
        program.messages = nullptr;
    }
    // Withdrawn before the object is deleted, so the registered pointer never dangles.
    SetServices(nullptr);
    program.services.reset();
    ::CoUninitialize();
}

void TApplication::Terminate() {
    ::PostQuitMessage(0);
}

void TApplication::ProcessPaintMessages() {
    // Paints, sent messages and posted work, never the user's input. Bounded:
    // a timer may fire again meanwhile.
    MSG message;
    for (int handled = 0; handled < 10000; ++handled) {
        if (!::PeekMessageW(&message, nullptr, 0, 0,
                            PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE)) {
            break;
        }
        // PeekMessageW hands over WM_QUIT whatever the filter. It is posted again with its exit
        // code, or Run would never end; leaving the loop at once keeps it from being taken out
        // again here.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam)); // for the loop
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

HWND TApplication::ActiveWindow() const {
    HWND active = ::GetActiveWindow();
    // GetActiveWindow gives null when another program is in front. The result can still be null
    // when there is no main form.
    if (!active && MainForm) {
        active = MainForm->Peer().Window();
    }
    return active;
}

void TApplication::BringToFront(TForm& form) {
    const HWND window = form.Peer().Window();
    if (::IsIconic(window)) {
        ::ShowWindow(window, SW_RESTORE);
    }
    // The modal box or dialog above it, if any.
    HWND target = ::GetLastActivePopup(window);
    // Without a popup GetLastActivePopup returns the window itself; a hidden popup is passed over
    // for the window.
    if (!target || !::IsWindowVisible(target)) {
        target = window;
    }
    ::ShowWindow(target, SW_SHOW);
    ::SetForegroundWindow(target);
}

bool TApplication::BecomeOnlyInstance(const std::string& key) {
    Win32Program& program = Program();
    // The name and the message are set before the mutex is tried, because a start that gets false
    // needs both in ActivateFirstInstance.
    program.instanceName = InstanceName(key);
    program.activateMessage = ::RegisterWindowMessageW(L"Dodev_Kyo.Activate");
    // "Local\" limits the name to the logon session, so another user's session has its own first
    // program.
    const std::wstring mutexName = L"Local\\" + program.instanceName;
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, mutexName.c_str());
    if (!mutex) {
        return true; // no way to tell: this one runs
    }
    // CreateMutexW gives a valid handle even when the mutex exists; only the last error tells, and
    // it must be read before another call changes it. Closing the handle leaves the mutex to the
    // first program.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    program.instanceMutex = mutex;
    program.instanceWindow = MessageOnlyWindow(InstanceClass, program.instanceName.c_str());
    return true;
}

bool TApplication::ActivateFirstInstance(int timeoutMs) {
    Win32Program& program = Program();
    // One limit covers both waits: with 2000 ms, a window found after 300 ms has about 1700 ms
    // left to answer. BecomeOnlyInstance must have run before.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    // The running program may still be starting: its window comes soon after
    // its mutex.
    while (::GetTickCount64() < deadline) {
        const HWND first =
            ::FindWindowExW(HWND_MESSAGE, nullptr, InstanceClass, program.instanceName.c_str());
        if (first) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(first, &process);
            // The first program may come to the front: this one has the
            // user's attention now.
            ::AllowSetForegroundWindow(process);
            DWORD_PTR answer = 0;
            const auto remaining = static_cast<UINT>(deadline - ::GetTickCount64());
            // A zero result means no answer in time or a hung program; `answer` then tells whether
            // MessagesProc really took the request.
            return ::SendMessageTimeoutW(first, program.activateMessage, 0, 0, SMTO_ABORTIFHUNG,
                                         remaining, &answer) != 0 &&
                   answer == 1;
        }
        ::Sleep(50);
    }
    return false;
}

void TApplication::AtNextUserInput(TForm& form, std::function<void()> call) {
    // The form's window must exist by now. The call runs once, from HandleMessage, just before the
    // next key or button press is handled.
    Program().atNextInput.push_back({form.Peer().Window(), std::move(call)});
}
