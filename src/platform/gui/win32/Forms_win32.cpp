/*
 * Runs top-level windows and their modal loops, and passes the system's messages on to the form's
 * events. TForm's methods mostly forward to its FormPeer, which owns the menu bar and keeps two
 * sizes: the client area asked for, in the program's pixels, and the window's real bounds, read
 * back after each change. Whatever alters the frame, such as a style, a menu or the resolution,
 * must go through FitToClient so that the client area keeps its size. Closing only hides a window;
 * for a modal one it also ends the loop in RunModal, which then returns the result.
 */
#include "FormPeer.h"
#include "Pictures_win32.h"
#include "Win32Loop.h"
#include "platform/gui/Application.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/Menus.h"

#include <algorithm>
#include <cctype>
#include <shellapi.h>

namespace {

constexpr DWORD FixedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD SizeableStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD BorderlessStyle = WS_POPUP | WS_CLIPCHILDREN;

using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Looked up at run time because older systems lack it; null there, and FitToClient then uses
// AdjustWindowRectEx. The answer is kept after the first call.
AdjustForDpi AdjustFunction() {
    static const auto function = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    return function;
}

std::string LowerCase(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values, which letters
    // beyond ASCII can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Searches depth first, an item before its submenu, and the first match wins. Key and shift state
// must both be equal.
TMenuItem* FindShortcut(const TMenuItem& items, WORD key, TShiftState shift) {
    for (int i = 0; i < items.Count(); ++i) {
        TMenuItem* item = items.Items(i);
        if (item->ShortCut.Key == key && item->ShortCut.Shift == shift) {
            return item;
        }
        if (TMenuItem* found = FindShortcut(*item, key, shift)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

FormPeer& FormPeerOf(const TForm& form) {
    return static_cast<FormPeer&>(form.Peer());
}

FormPeer::FormPeer(TForm& form, TForm* owner) : ContainerPeer(form), form_(form) {
    // The owner given here keeps this window above it, and is the one RunModal disables.
    const HWND ownerWindow = owner ? owner->Peer().Window() : nullptr;
    MakeWindow(this, WS_EX_CONTROLPARENT, FormClass(), SizeableStyle, ownerWindow);
}

void FormPeer::ReadBounds() {
    RECT frame;
    ::GetWindowRect(hwnd_, &frame);
    left = frame.left;
    top = frame.top;
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
}

void FormPeer::Place() {
    ::SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The system may not grant the size asked for, such as one below its minimum, so the real one
    // is read back.
    ReadBounds();
}

bool FormPeer::IsVisible() const {
    return ::IsWindowVisible(hwnd_) != FALSE;
}

void FormPeer::SetVisible(bool shown) {
    // Handlers and controls get their turn while the window is still hidden, so what they change
    // is there when it appears. Showing a window already visible does not repeat this.
    if (shown && !IsVisible()) {
        Raise(form_.OnShow, &form_);
        ForEachControl(form_, [](TControl& control) { control.Peer().WindowShowing(); });
    }
    visible = shown;
    ::ShowWindow(hwnd_, shown ? SW_SHOW : SW_HIDE);
}

void FormPeer::SetStyle(DWORD style, DWORD exStyle) {
    // The style is replaced as a whole, so WS_VISIBLE must be carried over for a window on show.
    // The system keeps the old frame until SWP_FRAMECHANGED makes it work out the new one.
    const bool shown = IsVisible();
    ::SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style | (shown ? WS_VISIBLE : 0)));
    ::SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    FitToClient();
}

// Takes over the menu. SetMenu does not destroy the one it replaces, so the old one is destroyed
// here, after the window has let go of it. The bar takes its lines from the client area, hence the
// new fit.
void FormPeer::SetMenuBar(HMENU menu) {
    const HMENU old = menu_;
    menu_ = menu;
    ::SetMenu(hwnd_, menu);
    if (old) {
        ::DestroyMenu(old);
    }
    FitToClient();
}

void FormPeer::SetClientSize(int width, int height) {
    clientWidth = width;
    clientHeight = height;
    FitToClient();
}

// The window's size for its client area, the menu bar (however many lines it
// takes) and the frame at the window's resolution.
void FormPeer::FitToClient() {
    // A client area of 400 by 300 at ratio 1.5 needs 600 by 450 device pixels, with a frame for
    // 144 dots per inch.
    const double ratio = Ratio();
    const int wanted = Scaled(clientWidth, ratio);
    const int wantedHeight = Scaled(clientHeight, ratio);
    RECT frame{0, 0, wanted, wantedHeight};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    if (AdjustFunction()) {
        AdjustFunction()(&frame, style, menu_ != nullptr, exStyle,
                         static_cast<UINT>(Scaled(96, ratio)));
    } else {
        ::AdjustWindowRectEx(&frame, style, menu_ != nullptr, exStyle);
    }
    ::SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    ::GetClientRect(hwnd_, &client);
    // The functions above count one line of menu. If the bar takes a second line of 30 pixels, the
    // client area comes out at 420 instead of 450, and the window grows by the missing 30.
    if (client.bottom != wantedHeight || client.right != wanted) {
        // A menu bar on two lines, a frame of another size than announced.
        RECT outer;
        ::GetWindowRect(hwnd_, &outer);
        ::SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left + wanted - client.right,
                       outer.bottom - outer.top + wantedHeight - client.bottom,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ReadBounds();
}

void FormPeer::DpiChanged() {
    FitToClient();
    ForEachControl(form_, [this](TControl& control) {
        // The form is among its own controls here; without this test the call would come back to
        // this method without end.
        if (&control != &form_) {
            control.Peer().DpiChanged();
        }
    });
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

TMenuItem* FormPeer::ItemForShortcut(WORD key, TShiftState shift) const {
    for (const TMenu* menu : form_.Menus()) {
        // Other kinds of menu are passed over, so their shortcuts are not found here.
        if (dynamic_cast<const TMainMenu*>(menu)) {
            if (TMenuItem* item = FindShortcut(menu->Items(), key, shift)) {
                return item;
            }
        }
    }
    return nullptr;
}

// Shows the window and handles messages until EndModal clears modal_. The owner is disabled
// meanwhile, so it takes no mouse or keyboard input. The result starts at mrNone, so one left from
// an earlier showing cannot be returned.
int FormPeer::RunModal() {
    modalResult = mrNone;
    modal_ = true;
    const HWND owner = ::GetWindow(hwnd_, GW_OWNER);
    if (owner) {
        ::EnableWindow(owner, FALSE);
    }
    SetVisible(true);
    MSG message;
    while (modal_) {
        // GetMessageW gives 0 for WM_QUIT, which ends this loop and is posted again; -1 is an
        // error, with no message to handle.
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam)); // for the outer loop
            break;
        }
        if (got > 0) {
            HandleMessage(message);
        }
    }
    // Left by WM_QUIT: the owner must still be enabled and the window hidden.
    if (modal_) {
        EndModal(mrCancel);
    }
    return modalResult;
}

void FormPeer::EndModal(int result) {
    // Stored even when the window is not modal; the rest is only for a running modal loop.
    modalResult = result;
    if (!modal_) {
        return;
    }
    // Cleared first, but RunModal tests it only after GetMessageW returns, which is why a message
    // is posted at the end.
    modal_ = false;
    // The owner first: hiding the dialog then activates it, not another
    // program's window.
    if (const HWND owner = ::GetWindow(hwnd_, GW_OWNER)) {
        ::EnableWindow(owner, TRUE);
    }
    SetVisible(false);
    ::PostMessageW(hwnd_, WM_NULL, 0, 0); // wakes the modal loop
}

void FormPeer::DroppedFiles(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first call gives the length without the closing null, the second needs room for it:
        // a path of 12 characters gets 13 bytes, and the count returned cuts it back to 12.
        std::string path(::DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        path.resize(::DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
        const std::size_t dot = path.find_last_of('.');
        // Compared without regard to case and without the dot, so "A.GIF" matches a wanted "gif".
        // A path with no dot has an empty ending.
        const std::string ending = dot == std::string::npos ? "" : LowerCase(path.substr(dot + 1));
        for (const std::string& wanted : form_.DropFileExtensions) {
            if (ending == LowerCase(wanted)) {
                paths.push_back(path);
                // A path is taken once, even if its ending is listed twice.
                break;
            }
        }
    }
    ::DragFinish(drop);
    // Tested after DragFinish, so the drop's memory is released even when the files are refused.
    if (paths.empty() || !form_.OnDropFiles || (form_.AcceptDrops && !form_.AcceptDrops())) {
        return;
    }
    ::SetForegroundWindow(hwnd_);
    Raise(form_.OnDropFiles, paths);
}

LRESULT FormPeer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: {
        bool closes = true;
        if (form_.OnCloseQuery) {
            // Stays open unless the handler answers yes: if it fails before answering, the window
            // is kept.
            closes = false;
            RunGuarded([&] { closes = form_.OnCloseQuery(); });
        }
        if (closes) {
            if (modal_) {
                // A result already set is kept; closing by the title bar alone counts as mrCancel.
                EndModal(modalResult == mrNone ? mrCancel : modalResult);
            } else {
                SetVisible(false);
            }
        }
        // The default handling would destroy the window, so the message stops here.
        return 0;
    }
    case WM_COMMAND:
        // Only menu items come without a window in lParam; notifications from controls carry
        // theirs and go on to the container.
        if (lParam == 0) {
            ClickMenuItem(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // While the window is being left the focus is still on its control, so it can be
            // noted. On return it is given back only if that control still exists here, visible
            // and enabled; the default handling would put the focus on the window itself.
            const HWND focused = ::GetFocus();
            if (focused && ::IsChild(hwnd_, focused)) {
                focus_ = focused;
            }
        } else if (focus_ && ::IsWindow(focus_) && ::IsChild(hwnd_, focus_) &&
                   ::IsWindowVisible(focus_) && ::IsWindowEnabled(focus_)) {
            ::SetFocus(focus_);
            return 0;
        }
        break;
    case WM_DROPFILES:
        DroppedFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_QUERYENDSESSION:
        if (Application().MainForm == &form_ && Application().OnQueryEndSession) {
            // A critical end allows no question.
            const bool interaction = (static_cast<DWORD>(lParam) & ENDSESSION_CRITICAL) == 0;
            // The other way round from closing: a handler that fails does not hold up the end of
            // the session.
            bool agreed = true;
            RunGuarded([&] { agreed = Application().OnQueryEndSession(interaction); });
            return agreed ? TRUE : FALSE;
        }
        return TRUE;
    case WM_DPICHANGED: {
        // The suggested rectangle places the window for its new resolution; DpiChanged then sets
        // the size from the client area.
        const auto* suggested = reinterpret_cast<RECT*>(lParam);
        ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        DpiChanged();
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        ReadBounds();
        break;
    default:
        break;
    }
    return ContainerPeer::WindowProc(message, wParam, lParam);
}

// ---- TForm ----

TForm::TForm(TForm* owner) {
    SetPeer(std::make_unique<FormPeer>(*this, owner));
    // The bounds are read at once, so that they are the real window's before anything is placed.
    FormPeerOf(*this).ReadBounds();
    ::DragAcceptFiles(Peer().Window(), TRUE);
}

TForm::~TForm() = default;

std::string TForm::Caption() const {
    return AnsiFromWide(WindowText(Peer().Window()));
}

void TForm::SetCaption(const std::string& caption) {
    ::SetWindowTextW(Peer().Window(), Wide(caption).c_str());
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    switch (style) {
    case bsSizeable:
        FormPeerOf(*this).SetStyle(SizeableStyle, WS_EX_CONTROLPARENT);
        break;
    case bsFixed:
        FormPeerOf(*this).SetStyle(FixedStyle, WS_EX_CONTROLPARENT);
        break;
    case bsBorderless:
        FormPeerOf(*this).SetStyle(BorderlessStyle, WS_EX_CONTROLPARENT);
        break;
    }
}

int TForm::ClientWidth() const {
    return FormPeerOf(*this).clientWidth;
}

int TForm::ClientHeight() const {
    return FormPeerOf(*this).clientHeight;
}

void TForm::SetClientSize(int width, int height) {
    FormPeerOf(*this).SetClientSize(width, height);
}

void TForm::SetIcon(const std::string& picture) {
    // A picture that gives no icon leaves the present one.
    if (HICON icon = IconFromPicture(picture)) {
        ::SendMessageW(Peer().Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(Peer().Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

HMENU BuildMenuBar(const TMainMenu& menu);

void TForm::SetMenu(TMainMenu* menu) {
    if (menu) {
        AddMenu(*menu);
    }
    // Without a menu the bar is removed, and the client area keeps its size.
    FormPeerOf(*this).SetMenuBar(menu ? BuildMenuBar(*menu) : nullptr);
}

void TForm::CenterOnScreen() {
    FormPeer& peer = FormPeerOf(*this);
    const HWND window = Peer().Window();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area leaves out the taskbar, and its left and top matter on a second monitor. In
    // 1920 by 1040 from 0, 0, a window of 800 by 600 goes to 560, 220.
    const RECT& area = monitor.rcWork;
    peer.ReadBounds();
    peer.left = area.left + (area.right - area.left - peer.width) / 2;
    peer.top = area.top + (area.bottom - area.top - peer.height) / 2;
    peer.Place();
}

void TForm::SetStayOnTop(bool stayOnTop) {
    ::SetWindowPos(Peer().Window(), stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::ShowWindow() {
    Peer().SetVisible(true);
}

// Sent, not posted: the close query has been answered when this returns, and it can leave the
// window open.
void TForm::Close() {
    ::SendMessageW(Peer().Window(), WM_CLOSE, 0, 0);
}

bool TForm::Active() const {
    return ::GetActiveWindow() == Peer().Window();
}

void TForm::PaintPending() {
    const HWND window = Peer().Window();
    if (!::IsWindowVisible(window)) {
        return;
    }
    Application().ProcessPaintMessages();
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool TForm::WaitUntilOnScreen(int /*milliseconds*/) {
    // A shown window is on the screen at once: no window manager maps it.
    return ::IsWindowVisible(Peer().Window()) != FALSE;
}

int TForm::ShowModal() {
    return FormPeerOf(*this).RunModal();
}

void TForm::SetModalResult(int result) {
    FormPeerOf(*this).EndModal(result);
}

int TForm::ModalResult() const {
    return FormPeerOf(*this).modalResult;
}
