// Labels, edits, check boxes, push buttons and panels on Win32.
#include "ContainerPeer.h"
#include "FormPeer.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/StdCtrls.h"

#include <uxtheme.h>

namespace {

// ---- label: drawn by its parent, so that what lies under it shows ----

// Past this many characters a label shows the beginning of its text: laying
// out megabytes would freeze every repaint.
constexpr std::size_t LongestShown = 4096;

// Windowless: no window is made here, so hwnd_ stays null and the container's window draws the
// label through PaintOn. Fit works out the size; the hit test in MouseUp relies on it.
class LabelPeer final : public TControlPeer {
public:
    explicit LabelPeer(TLabel& label) : TControlPeer(label), label_(label) {}

    // While true, Fit takes width and height from the text; while false, the given size stands and
    // PaintOn clips the text to it.
    bool autoSize = true;

    std::wstring Shown() const {
        const std::string& caption = label_.Caption();
        if (caption.size() > LongestShown) {
            // A caption of 5000 characters shows its first 4096 and an ellipsis; one of exactly
            // 4096 is shown whole.
            return Wide(caption.substr(0, LongestShown)) + L"\x2026";
        }
        return Wide(caption);
    }

    // Sized to its text, measured in the program's pixels.
    void Fit() {
        // A fixed size stays as it is, only the drawing is out of date.
        if (!autoSize) {
            InvalidateArea();
            return;
        }
        HDC dc = MeasuringDc();
        // The DC is not released here, so the object it held before goes back in once the
        // measuring is done.
        const HGDIOBJ old = ::SelectObject(dc, FontHandle(label_.Font()));
        const std::wstring text = Shown();
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // The height comes from the font and not from the text: an empty caption is 0 wide but
        // still one line high.
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        // Asked for twice, with the old size and with the new. When a long caption gives way to a
        // short one, the second call alone would leave the old text's tail on the screen.
        InvalidateArea();
        width = size.cx;
        height = metrics.tmHeight;
        InvalidateArea();
    }

    void ApplyFont(const TFont&) override { Fit(); }

    // Under Wine a text may draw a few pixels wider than it measures: its
    // last letter must still be shown.
    RECT PaintRect() const override {
        RECT area = DeviceRect();
        // The margin is one text height: a label 20 high at a ratio of 1.5 may draw 30 device
        // pixels past its right edge.
        area.right += Scaled(height, Ratio());
        return area;
    }

    void PaintOn(HDC dc, const RECT& where, double ratio) override {
        const std::wstring text = Shown();
        if (text.empty()) {
            return;
        }
        // The font is made for the window's ratio here, while Fit measures without one because
        // sizes are kept in the program's pixels.
        const HGDIOBJ old = ::SelectObject(dc, FontHandle(label_.Font(), ratio));
        ::SetBkMode(dc, TRANSPARENT);
        // A label on a disabled page greys, as the controls beside it do.
        ::SetTextColor(dc, label_.Enabled()
                               ? static_cast<COLORREF>(ColorToRGB(label_.Font().Color()))
                               : ::GetSysColor(COLOR_GRAYTEXT));
        // Drawn whole: DrawText may leave out a last character that ends
        // right at the edge of its rectangle.
        ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ::ExtTextOutW(dc, where.left, where.top, autoSize ? 0 : ETO_CLIPPED, &where, text.c_str(),
                      static_cast<UINT>(text.size()), nullptr);
        ::SelectObject(dc, old);
    }

    // Worked out at each call, so a label becomes clickable as soon as OnClick is set.
    bool TakesMouse() const override {
        return static_cast<bool>(label_.OnClick) || cursor == crHandPoint;
    }
    LPCWSTR CursorShape() const override {
        return cursor == crHandPoint ? reinterpret_cast<LPCWSTR>(IDC_HAND) : nullptr;
    }
    void MouseDown(int button, TShiftState, int, int, bool) override {
        pressed_ = button == mbLeft;
    }
    void MouseUp(int button, TShiftState, int x, int y) override {
        // A click needs the left press and its release both on the label; dragging off it first
        // cancels. With a width of 50, x = 49 still counts and x = 50 does not.
        const bool click = pressed_ && button == mbLeft && x >= 0 && y >= 0 && x < width &&
                           y < height && label_.Enabled();
        // Reset before the handler runs, so that messages handled inside it find no press pending.
        pressed_ = false;
        if (click) {
            Raise(label_.OnClick, &label_);
        }
    }

private:
    // The same object as control_, with its own type to reach Caption and OnClick.
    TLabel& label_;
    bool pressed_ = false;
};

// ---- edit ----

class EditPeer final : public TControlPeer {
public:
    // Without a parent the window waits in the parking window. It is a standard control, so Adopt
    // subclasses it to bring its messages to WindowProc. Made without WS_VISIBLE, it starts
    // hidden.
    EditPeer(TEdit& edit, TWinControl* parent) : TControlPeer(edit), edit_(edit) {
        Adopt(MakeWindow(this, WS_EX_CLIENTEDGE, L"EDIT",
                         WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | ES_AUTOHSCROLL,
                         ContainerOf(parent)),
              true);
        ::SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0); // no limit on a text's length
    }

    bool OnCommand(WORD code) override {
        // A single-line EDIT sends EN_CHANGE for SetWindowText too, so OnChange follows SetText as
        // well as typing.
        if (code == EN_CHANGE) {
            Raise(edit_.OnChange, &edit_);
            return true;
        }
        return false;
    }

    // The DC's colours serve the characters and the brush fills the rest. Both must come from the
    // same background, or the text would stand on a strip of another colour.
    HBRUSH OnColor(HDC dc) override {
        const TColor background =
            edit_.Color() == clDefault ? (clSystemColor | COLOR_WINDOW) : edit_.Color();
        ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(edit_.Font().Color())));
        ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(background)));
        return BrushFor(background);
    }

    bool PreTranslateKey(const MSG& message) override {
        if (message.message != WM_KEYDOWN || !edit_.OnKeyDown) {
            return false;
        }
        WORD key = static_cast<WORD>(message.wParam);
        // The handler takes a key by setting it to 0: if it does so for Enter (13), the result is
        // true and the dialog keys do not see it.
        RunGuarded([&] { edit_.OnKeyDown(&edit_, key, KeyShiftState()); });
        return key == 0;
    }

private:
    TEdit& edit_;
};

// ---- check box ----

class CheckBoxPeer final : public TControlPeer {
public:
    CheckBoxPeer(TCheckBox& box, TWinControl* parent, const std::string& caption)
        : TControlPeer(box), box_(box) {
        // BS_AUTOCHECKBOX flips the box before BN_CLICKED is sent, so Checked already gives the
        // new state inside OnClick.
        Adopt(MakeWindow(this, 0, L"BUTTON",
                         WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX,
                         ContainerOf(parent)),
              true);
        ::SetWindowTextW(hwnd_, Wide(caption).c_str());
        // The caption takes the font's colour only when the box is drawn
        // without the visual style.
        ::SetWindowTheme(hwnd_, L"", L"");
    }

    // True while SetChecked changes the box. A BN_CLICKED arriving then counts as handled but does
    // not raise OnClick, which SetChecked calls itself; otherwise one change could be reported
    // twice.
    bool fromCode = false;

    bool OnCommand(WORD code) override {
        if (code == BN_CLICKED) {
            if (!fromCode) {
                Raise(box_.OnClick, &box_);
            }
            return true;
        }
        return false;
    }

private:
    TCheckBox& box_;
};

// ---- push button ----

class ButtonPeer final : public TControlPeer {
public:
    ButtonPeer(TButton& button, TWinControl* parent, const std::string& caption)
        : TControlPeer(button), button_(button) {
        Adopt(MakeWindow(this, 0, L"BUTTON",
                         WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON,
                         ContainerOf(parent)),
              true);
        ::SetWindowTextW(hwnd_, Wide(caption).c_str());
    }

    bool OnCommand(WORD code) override {
        if (code == BN_CLICKED) {
            Raise(button_.OnClick, &button_);
            return true;
        }
        return false;
    }

    // Around the button: its parent's colour.
    HBRUSH OnColor(HDC) override {
        // A button without a parent falls back to clBtnFace.
        return BrushFor(control_.Parent() ? EffectiveColor(*control_.Parent()) : clBtnFace);
    }

private:
    TButton& button_;
};

// ---- panel ----

class PanelPeer final : public ContainerPeer {
public:
    PanelPeer(TPanel& panel, TWinControl* parent) : ContainerPeer(panel) {
        // The result needs no Adopt: a window of the back end's own class is bound to its peer as
        // its first message arrives. WS_EX_CONTROLPARENT lets Tab reach the controls inside the
        // panel.
        MakeWindow(this, WS_EX_CONTROLPARENT, ContainerClass(),
                   WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, ContainerOf(parent));
    }

protected:
    // The raised bevel, one pixel inside the border.
    void PaintBackground(HDC dc, const RECT& client, double ratio) override {
        // The background goes first, or it would cover the bevel.
        ContainerPeer::PaintBackground(dc, client, ratio);
        const int line = std::max(1, Scaled(1, ratio));
        // The light strips stop one line short, leaving the shared corners to the shadow. In a 100
        // by 40 area with a line of 1, the top covers x 0 to 98 and the right side is column 99.
        const RECT top{client.left, client.top, client.right - line, client.top + line};
        const RECT leftSide{client.left, client.top, client.left + line, client.bottom - line};
        const RECT right{client.right - line, client.top, client.right, client.bottom};
        const RECT bottom{client.left, client.bottom - line, client.right, client.bottom};
        ::FillRect(dc, &top, ::GetSysColorBrush(COLOR_3DHILIGHT));
        ::FillRect(dc, &leftSide, ::GetSysColorBrush(COLOR_3DHILIGHT));
        ::FillRect(dc, &right, ::GetSysColorBrush(COLOR_3DSHADOW));
        ::FillRect(dc, &bottom, ::GetSysColorBrush(COLOR_3DSHADOW));
    }
};

// Windows keeps the frame's measurements until told otherwise: without SWP_FRAMECHANGED a changed
// edge would not take effect. A bit given in both `add` and `remove` ends up removed.
void SetExStyle(HWND window, DWORD add, DWORD remove) {
    auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
    exStyle = (exStyle | add) & ~remove;
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

// ---- TLabel ----

TLabel::TLabel(TWinControl* parent, const std::string& caption, int left, int top) {
    // The peer must be set before SetCaption, which reaches it through Peer() to size the label.
    auto peer = std::make_unique<LabelPeer>(*this);
    peer->left = left;
    peer->top = top;
    SetPeer(std::move(peer));
    SetParent(parent);
    SetCaption(caption);
}

void TLabel::SetCaption(const std::string& caption) {
    // Stored first, since Fit reads the caption back from the label.
    caption_ = caption;
    static_cast<LabelPeer&>(Peer()).Fit();
}

// Does not measure: the size follows at the next Fit, when the caption or font changes.
void TLabel::SetAutoSize(bool autoSize) {
    static_cast<LabelPeer&>(Peer()).autoSize = autoSize;
}

// ---- TEdit ----

TEdit::TEdit(TWinControl* parent) {
    SetPeer(std::make_unique<EditPeer>(*this, parent));
    SetParent(parent);
}

// The window holds UTF-16. Characters that the program's 8-bit code page lacks are lost here;
// TextUtf8 keeps them.
std::string TEdit::Text() const {
    return AnsiFromWide(WindowText(Peer().Window()));
}

std::string TEdit::TextUtf8() const {
    return Utf8FromWide(WindowText(Peer().Window()));
}

void TEdit::SetText(const std::string& text) {
    ::SetWindowTextW(Peer().Window(), Wide(text).c_str());
}

void TEdit::SetTextUtf8(const std::string& text) {
    ::SetWindowTextW(Peer().Window(), WideFromUtf8(text).c_str());
}

void TEdit::SelectAll() {
    ::SendMessageW(Peer().Window(), EM_SETSEL, 0, -1);
}

void TEdit::SetReadOnly(bool readOnly) {
    ::SendMessageW(Peer().Window(), EM_SETREADONLY, readOnly, 0);
}

// The edit is created with the client edge, so it starts out as bsSingle.
void TEdit::SetBorderStyle(TBorderStyle style) {
    if (style == bsSingle) {
        SetExStyle(Peer().Window(), WS_EX_CLIENTEDGE, 0);
    } else {
        SetExStyle(Peer().Window(), 0, WS_EX_CLIENTEDGE);
    }
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TWinControl* parent, const std::string& caption) {
    SetPeer(std::make_unique<CheckBoxPeer>(*this, parent, caption));
    SetParent(parent);
}

// The window alone holds the state, so there is no copy for the user's clicks to outdate.
bool TCheckBox::Checked() const {
    return ::SendMessageW(Peer().Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
    // No change, no OnClick. This also ends the recursion when a handler sets the state the box
    // already has.
    if (Checked() == checked) {
        return;
    }
    auto& peer = static_cast<CheckBoxPeer&>(Peer());
    peer.fromCode = true;
    ::SendMessageW(Peer().Window(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    peer.fromCode = false;
    // Code's change reaches the caller with what the handler throws.
    if (OnClick) {
        OnClick(this);
    }
}

// ---- TButton ----

TButton::TButton(TWinControl* parent, const std::string& caption) {
    SetPeer(std::make_unique<ButtonPeer>(*this, parent, caption));
    SetParent(parent);
}

void TButton::SetDefault(bool isDefault) {
    ::SendMessageW(Peer().Window(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                   TRUE);
    if (FormPeer* form = FormPeerOf(*this)) {
        if (isDefault) {
            form->defaultButton = this;
        } else if (form->defaultButton == this) {
            // Withdraws only its own claim: if another button has become the default since, that
            // one stays.
            form->defaultButton = nullptr;
        }
    }
}

void TButton::Click() {
    // No window stands between the caller and the handler here, so the disabled state has to be
    // checked by hand.
    if (Enabled()) {
        Raise(OnClick, this);
    }
}

// ---- TPanel ----

TPanel::TPanel(TWinControl* parent) {
    SetPeer(std::make_unique<PanelPeer>(*this, parent));
    // With a colour of its own the panel does not take its parent's.
    SetColor(clBtnFace);
    SetParent(parent);
}

// The client edge lies outside the client area, so the bevel of PaintBackground is drawn with
// either style.
void TPanel::SetBorderStyle(TBorderStyle style) {
    if (style == bsSingle) {
        SetExStyle(Peer().Window(), WS_EX_CLIENTEDGE, 0);
    } else {
        SetExStyle(Peer().Window(), 0, WS_EX_CLIENTEDGE);
    }
}
