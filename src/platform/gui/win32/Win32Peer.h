#pragma once
// The Win32 side of a control: the window that stands for it, or, for a
// windowless control (a label, a picture, the program's buttons), the part of
// its parent's window it is drawn on. A control holds its peer; the peer
// holds the window and destroys it with the control.
//
// Every position and size the program gives is in its own pixels (96 per
// inch); the peers place windows and draw at the window's own resolution.
#include "platform/core/WinTypes.h"
#include "platform/graphics/win32/Gdi.h"
#include "platform/gui/Controls.h"

#include <string>

class TControlPeer {
public:
    explicit TControlPeer(TControl& control) : control_(control) {}
    virtual ~TControlPeer();
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;

    TControl& Control() const { return control_; }
    // The control's own window; null for a windowless one.
    HWND Window() const { return hwnd_; }
    // Where the control's own controls go.
    virtual HWND Container() const { return hwnd_; }

    // The control's place in its parent's container, in the program's pixels.
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    TCursor cursor = crDefault;

    virtual void ApplyFont(const TFont& font);
    virtual void ApplyColor(TColor color);
    // Moves the window into `parent`'s container (nullptr: out of sight).
    virtual void AttachTo(TWinControl* parent);
    // Puts the window at its place at the window's resolution, or asks the
    // container to draw the windowless control there again.
    virtual void Place();
    virtual void SetVisible(bool shown);
    virtual bool IsVisible() const;
    // The window's resolution changed: place and draw again.
    virtual void DpiChanged();
    // Its top-level window is about to show.
    virtual void WindowShowing() {}

    // ---- what a container hands on to the control it comes from ----
    // WM_COMMAND's notification code.
    virtual bool OnCommand(WORD /*code*/) { return false; }
    virtual bool OnNotify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool OnDrawItem(DRAWITEMSTRUCT& /*item*/) { return false; }
    // WM_CTLCOLOR*: the colours of its text and background.
    virtual HBRUSH OnColor(HDC dc);
    // A key pressed while the window has the focus, before the dialog keys
    // (Tab, Enter, Escape) are handled: true when it was taken.
    virtual bool PreTranslateKey(const MSG& /*message*/) { return false; }

    // ---- windowless controls ----
    bool Windowless() const { return hwnd_ == nullptr; }
    // Draws the control on its container's image; `where` is its rectangle
    // there, in device pixels.
    virtual void PaintOn(HDC /*dc*/, const RECT& /*where*/, double /*ratio*/) {}
    // Whether the mouse reaches it (else what lies under it gets the mouse).
    virtual bool TakesMouse() const { return false; }
    virtual void MouseDown(int /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/,
                           bool /*double*/) {}
    virtual void MouseUp(int /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseMove(TShiftState /*shift*/, int /*x*/, int /*y*/) {}
    virtual void PointerOver(bool /*over*/) {}
    virtual LPCWSTR CursorShape() const { return nullptr; }
    // WM_TIMER of the container with this peer's timer.
    virtual void OnTimer() {}

    // A window of this back end's own classes, made for this peer: bound as
    // its first message arrives.
    void Bind(HWND window) { hwnd_ = window; }

    // The window's messages, for the windows this back end made or took over.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The device rectangle of the control in its container.
    RECT DeviceRect() const;
    // What its drawing may cover there (a label's text may run past its
    // measured width).
    virtual RECT PaintRect() const { return DeviceRect(); }
    // The container window the control is shown in (its own window's parent,
    // or its parent's container for a windowless one).
    HWND HostWindow() const;
    // Dots per inch of the control's window over 96.
    double Ratio() const;

protected:
    // Takes `window` (made with CreateWindowExW): its messages come to
    // WindowProc. Standard controls are subclassed, the back end's own
    // classes pass the peer at creation.
    void Adopt(HWND window, bool subclass);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // Asks the container to draw again where the control stands.
    void InvalidateArea() const;

    TControl& control_;
    HWND hwnd_ = nullptr;
    WNDPROC original_ = nullptr;
};

// ---- windows ----

// The back end's window classes, registered once: a container (panels, pages,
// windows' client areas) and a top-level form.
const wchar_t* ContainerClass();
const wchar_t* FormClass();
// Where a window that has no parent yet waits: a message-only window.
HWND ParkingWindow();
// A window of this back end's, or a standard control, made for `peer`.
HWND MakeWindow(TControlPeer* peer, DWORD exStyle, const wchar_t* windowClass, DWORD style,
                HWND parent);
// The window a control's children go in: its parent's container, or the
// parking window.
HWND ContainerOf(TWinControl* parent);

TControlPeer* PeerOf(HWND window);
// The control's window, or its host's for a windowless one.
HWND WindowOf(const TControl& control);
// The window and back.
inline HWND ToHwnd(HWND window) {
    return window;
}

// Dots per inch of a window over 96.
double RatioOf(HWND window);
int Scaled(int value, double ratio);
// The top-level window's peer of a control.
class FormPeer;
FormPeer* FormPeerOf(const TControl& control);

// The colour the control shows: its own, else its parent's, up to the form.
TColor EffectiveColor(const TControl& control);
HBRUSH BrushFor(TColor color);
// A list's background for WM_CTLCOLORLISTBOX: its colour, or the system's
// window colour when it has none of its own.
HBRUSH ListBackground(HDC dc, TColor color);

// Every control in the tree under `root`, `root` first.
template <typename Visit> void ForEachControl(TControl& root, Visit visit) {
    visit(root);
    if (auto* holder = dynamic_cast<TWinControl*>(&root)) {
        for (TControl* child : holder->Controls()) {
            ForEachControl(*child, visit);
        }
    }
}

// Texts for the screen.
std::wstring Wide(std::string_view ansi);
std::wstring WideFromUtf8(std::string_view utf8);
std::string AnsiFromWide(std::wstring_view wide);
std::string Utf8FromWide(std::wstring_view wide);
std::wstring WindowText(HWND window);

// The shift state of the keys held now.
TShiftState KeyShiftState();
