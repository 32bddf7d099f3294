// The controls' windows: the peer's common work, the container windows and
// the members of TControl and TWinControl.
#include "ContainerPeer.h"
#include "FormPeer.h"
#include "platform/core/Ansi.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <windowsx.h>

namespace {

// The window property that leads from a window back to its peer. OwnWindowProc and Adopt set it,
// PeerOf reads it, and the peer's destructor removes it.
constexpr const wchar_t* PeerProperty = L"DodevPeer";

// The window procedure of the back end's own classes. WM_NCCREATE carries the peer passed to
// MakeWindow; binding it there lets the peer see that very message and those after it. Messages
// before it, and those of a window made without a peer, get the default handling.
LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* peer = static_cast<TControlPeer*>(create->lpCreateParams);
        if (peer) {
            ::SetPropW(window, PeerProperty, peer);
            peer->Bind(window);
        }
    }
    if (TControlPeer* peer = PeerOf(window)) {
        return peer->WindowProc(message, wParam, lParam);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Stands in for a standard control's procedure after Adopt. The peer's WindowProc reaches the
// control's own procedure again through Default.
LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TControlPeer* peer = PeerOf(window);
    return peer ? peer->WindowProc(message, wParam, lParam)
                : ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClass(const wchar_t* name, UINT style, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    // The program's icon, when the executable carries one.
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    ::RegisterClassExW(&windowClass);
}

using DpiForWindow = UINT(WINAPI*)(HWND);

// Looked up at run time because older Windows versions lack GetDpiForWindow, and a direct import
// would keep the program from starting there. Null then sends RatioOf to the screen's DPI.
DpiForWindow DpiFunction() {
    static const auto function = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

} // namespace

// ---- windows ----

const wchar_t* ContainerClass() {
    // The static's initializer registers the class on the first call and not again. CS_DBLCLKS is
    // needed for the double-click messages that RouteMouse turns into ssDouble.
    static const bool registered =
        (RegisterClass(L"DodevContainer", CS_DBLCLKS, nullptr), true);
    (void)registered;
    return L"DodevContainer";
}

const wchar_t* FormClass() {
    static const bool registered = (RegisterClass(L"DodevForm", CS_DBLCLKS, nullptr), true);
    (void)registered;
    return L"DodevForm";
}

HWND ParkingWindow() {
    // A message-only window is not shown and gets no peer. It gives child windows a valid parent
    // while their control has none.
    static HWND parking = ::CreateWindowExW(0, ContainerClass(), L"", WS_POPUP, 0, 0, 0, 0,
                                            HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr),
                                            nullptr);
    return parking;
}

// Makes a hidden window of size zero; the peer's Place sizes it later. Own classes are told apart
// by pointer, not by text, so the name must come from ContainerClass() or FormClass(): an equal
// string from elsewhere would leave the window without its peer.
HWND MakeWindow(TControlPeer* peer, DWORD exStyle, const wchar_t* windowClass, DWORD style,
                HWND parent) {
    // The back end's own classes know their peer from their first message;
    // a standard control is adopted once made.
    const bool own = windowClass == ContainerClass() || windowClass == FormClass();
    return ::CreateWindowExW(exStyle, windowClass, L"", style, 0, 0, 0, 0, parent, nullptr,
                             ::GetModuleHandleW(nullptr), own ? peer : nullptr);
}

HWND ContainerOf(TWinControl* parent) {
    return parent ? parent->Peer().Container() : ParkingWindow();
}

TControlPeer* PeerOf(HWND window) {
    return window ? static_cast<TControlPeer*>(::GetPropW(window, PeerProperty)) : nullptr;
}

// A windowless control answers with its host's window, which is null while it has no parent.
HWND WindowOf(const TControl& control) {
    const TControlPeer& peer = control.Peer();
    return peer.Window() ? peer.Window() : peer.HostWindow();
}

// Device pixels per program pixel: 96 DPI gives 1.0, 120 gives 1.25, 144 gives 1.5. A null window
// or a failed query falls back to the screen's DPI.
double RatioOf(HWND window) {
    UINT dpi = 0;
    if (window && DpiFunction()) {
        dpi = DpiFunction()(window);
    }
    if (dpi == 0) {
        HDC screen = ::GetDC(nullptr);
        dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
        ::ReleaseDC(nullptr, screen);
    }
    return dpi == 0 ? 1.0 : dpi / 96.0;
}

// Rounds to the nearest pixel, halves away from zero: 3 at 1.5 is 4.5 and becomes 5, and -3
// becomes -5.
int Scaled(int value, double ratio) {
    return static_cast<int>(std::lround(value * ratio));
}

// Climbs to the topmost control; the cast yields null when that one is no form, as with a panel
// not yet placed on one.
FormPeer* FormPeerOf(const TControl& control) {
    const TControl* at = &control;
    while (at->Parent()) {
        at = at->Parent();
    }
    return dynamic_cast<FormPeer*>(&at->Peer());
}

// clDefault means the parent's colour, so the nearest ancestor with a colour of its own decides,
// and clBtnFace when none has one.
TColor EffectiveColor(const TControl& control) {
    const TControl* at = &control;
    while (at && at->Color() == clDefault) {
        at = at->Parent();
    }
    return at ? at->Color() : clBtnFace;
}

// Brushes are kept for the program's life and shared, so callers must not delete them. The key is
// the resolved RGB value, so two names for one colour share a brush, and a changed system colour
// gets a new one.
HBRUSH BrushFor(TColor color) {
    static std::map<TColor, HBRUSH> brushes;
    const TColor rgb = ColorToRGB(color);
    auto found = brushes.find(rgb);
    if (found == brushes.end()) {
        found = brushes.emplace(rgb, ::CreateSolidBrush(static_cast<COLORREF>(rgb))).first;
    }
    return found->second;
}

// Here clDefault means the system's window colour, not the parent's as in EffectiveColor.
HBRUSH ListBackground(HDC dc, TColor color) {
    const TColor background = color == clDefault ? (clSystemColor | COLOR_WINDOW) : color;
    ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(background)));
    return BrushFor(background);
}

std::wstring Wide(std::string_view ansi) {
    const std::u16string text = AnsiToUtf16(ansi);
    // Copied unit by unit: wchar_t is 16 bits on Windows, so surrogate pairs come through intact.
    return {text.begin(), text.end()};
}

std::wstring WideFromUtf8(std::string_view utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    return {text.begin(), text.end()};
}

std::string AnsiFromWide(std::wstring_view wide) {
    return Utf16ToAnsi(std::u16string(wide.begin(), wide.end()));
}

std::string Utf8FromWide(std::wstring_view wide) {
    return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

std::wstring WindowText(HWND window) {
    // The reported length leaves out the terminating null, so one more is reserved. For "abc" the
    // buffer holds 4 and the call returns 3, which the resize then keeps.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A negative state means the key is down. GetKeyState tells the state as of the message being
// handled, not of this instant.
TShiftState KeyShiftState() {
    TShiftState shift;
    if (::GetKeyState(VK_SHIFT) < 0) {
        shift.Include(ssShift);
    }
    if (::GetKeyState(VK_MENU) < 0) {
        shift.Include(ssAlt);
    }
    if (::GetKeyState(VK_CONTROL) < 0) {
        shift.Include(ssCtrl);
    }
    return shift;
}

// ---- the peer ----

TControlPeer::~TControlPeer() {
    // The property goes first, so that messages sent by DestroyWindow no longer find a peer that
    // is being destroyed. The original procedure is put back before that, so the standard control
    // does its own cleanup.
    if (hwnd_) {
        ::RemovePropW(hwnd_, PeerProperty);
        if (original_) {
            ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        }
        ::DestroyWindow(hwnd_);
    } else if (ContainerPeer* host = ContainerPeerOf(HostWindow())) {
        // The host may still hold this peer as hovered or captured, and would call it after its
        // end.
        host->Forget(this);
        InvalidateArea();
    }
}

void TControlPeer::Adopt(HWND window, bool subclass) {
    // The handle and the property are set before the procedure is exchanged, so the first message
    // through SubclassProc already finds its peer.
    hwnd_ = window;
    ::SetPropW(window, PeerProperty, this);
    if (subclass) {
        original_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    }
}

// Without a subclassed procedure the window is one of the back end's own, or was adopted as it is,
// and the system's default applies. The saved procedure must go through CallWindowProcW, as the
// value may be a handle rather than a plain address.
LRESULT TControlPeer::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    if (original_) {
        return ::CallWindowProcW(original_, hwnd_, message, wParam, lParam);
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT TControlPeer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

double TControlPeer::Ratio() const {
    return RatioOf(hwnd_ ? hwnd_ : HostWindow());
}

// The window whose client area the control lies in. A windowless control finds it through its
// parent, so without one the result is null and invalidating does nothing.
HWND TControlPeer::HostWindow() const {
    if (hwnd_) {
        return ::GetParent(hwnd_);
    }
    return control_.Parent() ? control_.Parent()->Peer().Container() : nullptr;
}

// Scales the edges rather than the size, so neighbours meet without gap or overlap. At 1.5 a
// control at 3 with width 3 spans 5 to 9, and one starting at 6 begins at 9; scaling the width by
// itself would end the first at 10.
RECT TControlPeer::DeviceRect() const {
    const double ratio = Ratio();
    return RECT{Scaled(left, ratio), Scaled(top, ratio), Scaled(left + width, ratio),
                Scaled(top + height, ratio)};
}

// No erasing is asked for, since the container's Paint draws the background itself. The area is
// PaintRect, the same one Paint tests against.
void TControlPeer::InvalidateArea() const {
    HWND host = HostWindow();
    if (host) {
        const RECT area = PaintRect();
        ::InvalidateRect(host, &area, FALSE);
    }
}

void TControlPeer::ApplyFont(const TFont& font) {
    if (hwnd_) {
        ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font, Ratio())),
                       TRUE);
    } else {
        InvalidateArea();
    }
}

void TControlPeer::ApplyColor(TColor) {
    if (hwnd_) {
        ::InvalidateRect(hwnd_, nullptr, TRUE);
    } else {
        InvalidateArea();
    }
}

// A null parent moves the window to the parking window and hides it, but leaves the visible flag
// alone, so a later parent shows it again. Placing comes after the move because the new parent may
// have another DPI.
void TControlPeer::AttachTo(TWinControl* parent) {
    if (hwnd_) {
        const HWND container = ContainerOf(parent);
        if (::GetParent(hwnd_) != container) {
            ::SetParent(hwnd_, container);
        }
        Place();
        ::ShowWindow(hwnd_, parent && visible ? SW_SHOWNA : SW_HIDE);
    } else {
        InvalidateArea();
    }
}

// A windowless control just has its present area marked for painting, so a move needs one call
// before the change and one after, as SetBounds does.
void TControlPeer::Place() {
    if (hwnd_) {
        const RECT area = DeviceRect();
        ::SetWindowPos(hwnd_, nullptr, area.left, area.top, area.right - area.left,
                       area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Where it stood and where it stands now.
        InvalidateArea();
    }
}

void TControlPeer::SetVisible(bool shown) {
    visible = shown;
    if (hwnd_) {
        ::ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
    } else {
        InvalidateArea();
    }
}

// Tells whether the control really shows: IsWindowVisible also counts hidden ancestors, so the
// answer can be false while the visible flag is true.
bool TControlPeer::IsVisible() const {
    if (hwnd_) {
        return ::IsWindowVisible(hwnd_) != FALSE;
    }
    const HWND host = HostWindow();
    return visible && host && ::IsWindowVisible(host);
}

void TControlPeer::DpiChanged() {
    Place();
    ApplyFont(control_.Font());
}

// Sets the colours for a child that its container asks about, and returns the background brush.
// The brush is a shared one, so it outlives the message.
HBRUSH TControlPeer::OnColor(HDC dc) {
    ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(control_.Font().Color())));
    const TColor background = EffectiveColor(control_);
    ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(background)));
    return BrushFor(background);
}

// ---- containers ----

ContainerPeer* ContainerPeerOf(HWND window) {
    return dynamic_cast<ContainerPeer*>(PeerOf(window));
}

ContainerPeer::~ContainerPeer() = default;

void ContainerPeer::Forget(TControlPeer* peer) {
    if (hover_ == peer) {
        hover_ = nullptr;
    }
    if (captured_ == peer) {
        // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back to this
        // window at once.
        captured_ = nullptr;
        if (::GetCapture() == hwnd_) {
            ::ReleaseCapture();
        }
    }
}

void ContainerPeer::PaintBackground(HDC dc, const RECT& client, double) {
    ::FillRect(dc, &client, BrushFor(EffectiveColor(control_)));
}

void ContainerPeer::Paint() {
    PAINTSTRUCT paint;
    HDC screen = ::BeginPaint(hwnd_, &paint);
    RECT client;
    ::GetClientRect(hwnd_, &client);
    const double ratio = Ratio();
    // Drawn whole off screen, then shown at once: no flicker. A DIB, so that
    // text draws with the very metrics it was measured with.
    HDC dc = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    // At least 1 by 1, since a bitmap of size zero can't be made for an empty client area. The
    // negative height puts the first row at the top.
    info.bmiHeader.biWidth = std::max(1L, client.right);
    info.bmiHeader.biHeight = -std::max(1L, client.bottom);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP image = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The old bitmap is kept to be selected back at the end; a bitmap still selected into a
    // context can't be deleted.
    const HGDIOBJ old = ::SelectObject(dc, image);
    PaintBackground(dc, client, ratio);
    if (auto* holder = dynamic_cast<TWinControl*>(&control_)) {
        for (TControl* child : holder->Controls()) {
            TControlPeer& peer = child->Peer();
            // Children with a window of their own paint themselves.
            if (!peer.Windowless() || !peer.visible) {
                continue;
            }
            const RECT where = peer.DeviceRect();
            const RECT covered = peer.PaintRect();
            RECT overlap;
            // Skips a control outside the region to be repainted. The test uses PaintRect, while
            // the control is told its DeviceRect, so drawing that reaches past its bounds is still
            // renewed.
            if (::IntersectRect(&overlap, &covered, &paint.rcPaint)) {
                peer.PaintOn(dc, where, ratio);
            }
        }
    }
    ::BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top,
             paint.rcPaint.right - paint.rcPaint.left, paint.rcPaint.bottom - paint.rcPaint.top,
             dc, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteObject(image);
    ::DeleteDC(dc);
    ::EndPaint(hwnd_, &paint);
}

TControlPeer* ContainerPeer::WindowlessAt(POINT device) const {
    const auto* holder = dynamic_cast<const TWinControl*>(&control_);
    if (!holder) {
        return nullptr;
    }
    const auto& children = holder->Controls();
    // Runs backwards through the painting order, so the control drawn on top is found first.
    // Controls that don't take the mouse let it through to those beneath.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        TControlPeer& peer = (*child)->Peer();
        if (peer.Windowless() && peer.visible && peer.TakesMouse()) {
            const RECT area = peer.DeviceRect();
            // The right and bottom edges don't count: at ratio 1 a control at 10 with width 20
            // takes x from 10 to 29.
            if (::PtInRect(&area, device)) {
                return &peer;
            }
        }
    }
    return nullptr;
}

void ContainerPeer::Hover(TControlPeer* peer) {
    if (peer == hover_) {
        return;
    }
    TControlPeer* left = hover_;
    // Changed before either control is told, so a call that comes back here sees the new state. It
    // is read again below, because the first call may have led to Forget and set it to null.
    hover_ = peer;
    if (left) {
        left->PointerOver(false);
    }
    if (hover_) {
        hover_->PointerOver(true);
    }
}

namespace {

TShiftState MouseShift(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_SHIFT) {
        shift.Include(ssShift);
    }
    // The message's key flags have no bit for Alt, so it is asked for separately.
    if (::GetKeyState(VK_MENU) < 0) {
        shift.Include(ssAlt);
    }
    if (keys & MK_CONTROL) {
        shift.Include(ssCtrl);
    }
    if (keys & MK_LBUTTON) {
        shift.Include(ssLeft);
    }
    if (keys & MK_RBUTTON) {
        shift.Include(ssRight);
    }
    if (keys & MK_MBUTTON) {
        shift.Include(ssMiddle);
    }
    return shift;
}

} // namespace

// Turns the container's mouse messages into calls on one windowless peer, and returns whether the
// message is used up. On false the caller passes it on to the default handling.
bool ContainerPeer::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    // These macros keep the sign. While the mouse is captured the pointer may be left of or above
    // the window, and -5 would otherwise read as 65531.
    const POINT device{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const double ratio = Ratio();
    // The program's pixel under the pointer, relative to `peer`.
    const auto local = [&](const TControlPeer& peer) {
        // Floor also holds for negative positions: at 1.5, device -1 becomes -1, where truncation
        // would give 0. Device 10 becomes 6, which is 2 in a control at 4.
        return POINT{static_cast<LONG>(std::floor(device.x / ratio)) - peer.left,
                     static_cast<LONG>(std::floor(device.y / ratio)) - peer.top};
    };
    const TShiftState shift = MouseShift(wParam);
    switch (message) {
    case WM_MOUSEMOVE: {
        // A tracking request ends with the WM_MOUSELEAVE it delivers, so it is made anew on the
        // first move after each one. If it fails the flag stays false and the next move tries
        // again.
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
            tracking_ = ::TrackMouseEvent(&track) != FALSE;
        }
        // While captured, the peer gets the moves wherever the pointer is, and hovering switches
        // between it and nothing; no other control lights up.
        if (captured_) {
            TControlPeer* peer = captured_;
            const POINT at = local(*peer);
            peer->MouseMove(shift, at.x, at.y);
            const RECT area = peer->DeviceRect();
            Hover(::PtInRect(&area, device) ? peer : nullptr);
            return true;
        }
        TControlPeer* peer = WindowlessAt(device);
        Hover(peer);
        if (peer) {
            const POINT at = local(*peer);
            peer->MouseMove(shift, at.x, at.y);
        }
        return peer != nullptr;
    }
    case WM_MOUSELEAVE:
        tracking_ = false;
        // During a capture the moves keep deciding the hovering, so leaving the window changes
        // nothing here.
        if (!captured_) {
            Hover(nullptr);
        }
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        // A press of another button during a left drag goes to the captured control too, not to
        // the one under the pointer.
        TControlPeer* peer = captured_ ? captured_ : WindowlessAt(device);
        if (!peer) {
            return false;
        }
        const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
        const bool second = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
                            message == WM_MBUTTONDBLCLK;
        const int button = left ? mbLeft
                                : (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK)
                                      ? mbRight
                                      : mbMiddle;
        // Just the left button captures, so a right or middle release goes to whatever is then
        // under the pointer, unless a left press still holds the capture.
        if (left) {
            captured_ = peer;
            ::SetCapture(hwnd_);
        }
        const POINT at = local(*peer);
        TShiftState pressed = shift;
        // Windows sends the double-click message in place of the second press, so it must also
        // count as an ordinary press.
        if (second) {
            pressed.Include(ssDouble);
        }
        peer->MouseDown(button, pressed, at.x, at.y, second);
        return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        TControlPeer* peer = nullptr;
        // The capture is given up before MouseUp, so that a handler which opens a dialog or takes
        // the capture itself doesn't find the old one in its way.
        if (message == WM_LBUTTONUP && captured_) {
            peer = captured_;
            captured_ = nullptr; // the capture ends first
            ::ReleaseCapture();
        } else {
            peer = captured_ ? captured_ : WindowlessAt(device);
        }
        if (!peer) {
            return false;
        }
        const int button = message == WM_LBUTTONUP   ? mbLeft
                           : message == WM_RBUTTONUP ? mbRight
                                                     : mbMiddle;
        const POINT at = local(*peer);
        peer->MouseUp(button, shift, at.x, at.y);
        // Under the capture no other control could be hovered, so the one now beneath the pointer
        // is told here without waiting for a move. It is looked up afresh, as the handler may have
        // moved or hidden controls.
        if (!captured_) {
            Hover(WindowlessAt(device));
        }
        return true;
    }
    // Wheel messages and the extra buttons end up here and are left to the default handling.
    default:
        return false;
    }
}

LRESULT ContainerPeer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Claims the background as erased, since Paint covers the whole area in one go; erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    // Windows asks the parent for a child's colours: wParam is the device context, lParam the
    // child window. A null brush from the peer leaves the answer to the default handling.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (TControlPeer* child = PeerOf(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = child->OnColor(reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    case WM_COMMAND:
        // Menu and accelerator commands carry no window here; just those from controls are handed
        // on, with the notification code from the high word.
        if (lParam) {
            if (TControlPeer* child = PeerOf(reinterpret_cast<HWND>(lParam))) {
                if (child->OnCommand(HIWORD(wParam))) {
                    return 0;
                }
            }
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (TControlPeer* child = PeerOf(header->hwndFrom)) {
            LRESULT result = 0;
            // The result counts just when the peer says it handled the notification. A changed tab
            // reaches PageControlPeer this way.
            if (child->OnNotify(*header, result)) {
                return result;
            }
        }
        break;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (TControlPeer* child = PeerOf(item->hwndItem)) {
            if (child->OnDrawItem(*item)) {
                return TRUE;
            }
        }
        break;
    }
    case WM_MEASUREITEM: {
        // Owner-drawn lists ask while they are made; their peers set the
        // height right after.
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        item->itemHeight = static_cast<UINT>(Scaled(16, Ratio()));
        return TRUE;
    }
    case WM_SETCURSOR:
        // Child windows pass this message up to their parent, so the check keeps to the
        // container's own client area. Returning TRUE stops the class's arrow from replacing the
        // shape just set.
        if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
            POINT at;
            ::GetCursorPos(&at);
            ::ScreenToClient(hwnd_, &at);
            if (TControlPeer* peer = WindowlessAt(at)) {
                if (LPCWSTR shape = peer->CursorShape()) {
                    ::SetCursor(::LoadCursorW(nullptr, shape));
                    return TRUE;
                }
            }
        }
        break;
    case WM_TIMER:
        if (auto* holder = dynamic_cast<TWinControl*>(&control_)) {
            for (TControl* child : holder->Controls()) {
                // The timer's id is the address of the child's peer. It is compared with the
                // present children and not followed, so a timer that outlived its control does no
                // harm; it finds no match and is ended below. The loop is left right after the
                // call, as the handler may change the list.
                if (reinterpret_cast<WPARAM>(&child->Peer()) == wParam) {
                    child->Peer().OnTimer();
                    return 0;
                }
            }
        }
        ::KillTimer(hwnd_, wParam);
        return 0;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere, perhaps to a dialog, so no release will come for the
        // captured control. When this window takes it again itself, the control stays captured.
        if (captured_ && reinterpret_cast<HWND>(lParam) != hwnd_) {
            captured_ = nullptr;
        }
        break;
    default:
        // WM_MOUSELEAVE lies outside the range of mouse messages and must be named separately.
        if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE) {
            if (RouteMouse(message, wParam, lParam)) {
                return 0;
            }
        }
        break;
    }
    return TControlPeer::WindowProc(message, wParam, lParam);
}

// ---- TControl ----

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) {
    peer_ = std::move(peer);
}

// The peer's destructor finds its host through the control's parent, so a windowless control has
// to release its peer before leaving that parent for the host to drop its pointers.
void TControl::ReleasePeer() {
    peer_.reset();
}

TControl::TControl() {
    // The callback holds this object's address, so the control must stay where it was built.
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    LeaveParent();
}

void TControl::ApplyFontToPeer() {
    // The control and those that take its font, which get its values next.
    const TFont font = font_;
    // A list of controls still to do replaces recursion. A child with a font of its own isn't
    // added, so nothing below it is touched either.
    std::vector<TControl*> inheriting{this};
    while (!inheriting.empty()) {
        TControl* control = inheriting.back();
        inheriting.pop_back();
        control->peer_->ApplyFont(font);
        if (auto* holder = dynamic_cast<TWinControl*>(control)) {
            for (TControl* child : holder->controls_) {
                if (child->parentFont_) {
                    inheriting.push_back(child);
                }
            }
        }
    }
}

void TControl::SetParent(TWinControl* parent) {
    // Joined first, as AttachTo and HostWindow work from the new parent. The fonts come last
    // because their handles depend on the ratio, which may differ in the new window.
    JoinParent(parent);
    peer_->AttachTo(parent_);
    ForEachControl(*this, [](TControl& control) { control.peer_->ApplyFont(control.font_); });
}

int TControl::Left() const {
    return peer_->left;
}

int TControl::Top() const {
    return peer_->top;
}

int TControl::Width() const {
    return peer_->width;
}

int TControl::Height() const {
    return peer_->height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const bool windowless = peer_->Windowless();
    if (windowless) {
        // Marks the old area before the numbers change; the call at the end marks the new one.
        // Without this, a control moved from 10 to 50 would leave its picture at 10.
        peer_->Place(); // where it stood
    }
    peer_->left = left;
    peer_->top = top;
    peer_->width = width;
    peer_->height = height;
    peer_->Place();
}

bool TControl::Visible() const {
    return peer_->IsVisible();
}

void TControl::SetVisible(bool visible) {
    peer_->SetVisible(visible);
}

// IsWindowEnabled tells of one window, not its ancestors, so the walk asks each in turn. A
// windowless control has no state of its own and follows the windows it stands on.
bool TControl::Enabled() const {
    // Up to the window, not the window itself: a modal box disables it for
    // a while, which greys nothing.
    for (const TControl* at = this; at && at->Parent(); at = at->Parent()) {
        if (const HWND window = at->peer_->Window(); window && !::IsWindowEnabled(window)) {
            return false;
        }
    }
    return true;
}

void TControl::SetEnabled(bool enabled) {
    if (const HWND window = peer_->Window()) {
        ::EnableWindow(window, enabled);
        // Labels on it grey or take their colour again.
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void TControl::SetColor(TColor color) {
    color_ = color;
    peer_->ApplyColor(color);
}

void TControl::SetCursor(TCursor cursor) {
    peer_->cursor = cursor;
}

void TControl::SetHint(const std::string&) {
    // No tooltips on this back end.
}

void TControl::BringToFront() {
    if (const HWND window = peer_->Window()) {
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TControl::Repaint() {
    if (const HWND window = peer_->Window()) {
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } else if (const HWND host = peer_->HostWindow()) {
        // Repaints at once rather than with the next paint message, and just the part of the host
        // that the control covers.
        const RECT area = peer_->DeviceRect();
        ::RedrawWindow(host, &area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// ---- TWinControl ----

bool TWinControl::Focused() const {
    // The first test matters: without a window, null would equal the null that GetFocus returns
    // when no window here has the focus.
    return Peer().Window() && ::GetFocus() == Peer().Window();
}

// The form is told of the wish in any case, but the focus moves at once only when the form is
// shown and active, so setting it doesn't pull a form in the background to the front.
void TWinControl::SetFocus() {
    const HWND window = Peer().Window();
    if (!window) {
        return;
    }
    FormPeer* form = FormPeerOf(*this);
    if (form && form->Window() != window) {
        form->RememberFocus(window);
    }
    // A window not shown yet takes it when it is activated.
    if (form && ::IsWindowVisible(form->Window()) && ::GetActiveWindow() == form->Window()) {
        ::SetFocus(window);
    }
}

// SetWindowPos puts the window directly behind the one given, which makes it the next in Tab
// order. Both should have the same parent.
void TWinControl::SetTabOrderAfter(TWinControl& previous) {
    // Tab follows the windows' order among their siblings.
    if (Peer().Window() && previous.Peer().Window()) {
        ::SetWindowPos(Peer().Window(), previous.Peer().Window(), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The top-level window around the control, found through the host for a windowless one, or null
// when there is no window at all.
HWND TWinControl::Handle() const {
    const HWND window = WindowOf(*this);
    const HWND top = window ? ::GetAncestor(window, GA_ROOT) : nullptr;
    return top ? top : window;
}
