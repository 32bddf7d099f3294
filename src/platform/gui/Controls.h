#pragma once
// The controls the program's windows are made of, as they use them. Each is a
// platform class that holds its back end's widget or window, its peer; the
// back ends (gui/qt/, gui/win32/) define the peers and the members that act
// on them. Texts are Windows-1252 bytes unless a name says UTF-8.
//
// Events are callbacks held by the control. One that a user's input raises
// runs guarded: what it throws goes to the default error box and the event
// ends there. One that code raises (a check box ticked by code) reaches the
// caller with what it throws.
#include "platform/core/TComponent.h"
#include "platform/core/WinTypes.h"
#include "platform/graphics/Events.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The key events: `Key` is a virtual key code (VK_RETURN, VK_DELETE, ...); a
// handler that sets it to 0 takes the key.
using TKeyEvent = std::function<void(TComponent* Sender, WORD& Key, TShiftState Shift)>;

enum TCursor { crDefault, crHandPoint };
enum TBorderStyle { bsNone, bsSingle };

class TWinControl;
class TControlPeer; // the back end's side of a control

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // Attaches the control to `parent` and shows it there; nullptr detaches.
    virtual void SetParent(TWinControl* parent);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The parent's font until the control's own is written; the font's
    // colour is the text's.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }

    // The background; clDefault: the parent's.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    void SetCursor(TCursor cursor);
    // A text shown when the pointer rests on the control ("" for none).
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    // A change also clears ParentShowHint.
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

    // Above its siblings.
    void BringToFront();
    // Paints it now.
    void Repaint();

    TControlPeer& Peer() const { return *peer_; }

protected:
    TControl();
    // Each control's constructor makes its peer (the back end's business),
    // then attaches the control to its parent.
    void SetPeer(std::unique_ptr<TControlPeer> peer);
    // Frees the peer before the control's own members go (a list box's view
    // listens to its items).
    void ReleasePeer();

private:
    friend class TWinControl;
    void FontChanged();
    // The back end's: the peer shows the control's own font.
    void ApplyFontToPeer();
    // Joins `parent`'s controls (nullptr: none), taking its font while the
    // control has none of its own.
    void JoinParent(TWinControl* parent);
    void LeaveParent();

    TWinControl* parent_ = nullptr;
    std::unique_ptr<TControlPeer> peer_;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clDefault;
    bool showHint_ = false;
    bool parentShowHint_ = true;
};

// A control with a window of its own, which can hold others and take the
// keyboard's focus. It frees the controls it holds.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return controls_; }

    bool Focused() const;
    void SetFocus();
    // After `previous` in the order Tab follows.
    void SetTabOrderAfter(TWinControl& previous);

    // The window the services know it by (message boxes, window stacking).
    HWND Handle() const;

protected:
    TWinControl() = default;

private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

// The control a component's name finds among `root` and all it holds, or
// nullptr.
TControl* FindControl(const TWinControl& root, const std::string& name);
