#pragma once
// A top-level window behind a TForm: an optional menu bar above a client area
// of fixed size; the close query, modal showing, the focus it gives back when
// it is activated again, its default button and dropped files. Its place and
// size are the window's own, frame included, in the screen's pixels.
#include "ContainerPeer.h"
#include "platform/gui/Forms.h"

#include <shellapi.h>

class TButton;
class TMenuItem;

class FormPeer final : public ContainerPeer {
public:
    FormPeer(TForm& form, TForm* owner);

    TForm& Form() const { return form_; }
    void AttachTo(TWinControl*) override {}
    void Place() override;
    bool IsVisible() const override;
    void SetVisible(bool shown) override;
    void DpiChanged() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The client area in the program's pixels; the window follows.
    void SetClientSize(int width, int height);
    int clientWidth = 0;
    int clientHeight = 0;
    void SetStyle(DWORD style, DWORD exStyle);
    void SetMenuBar(HMENU menu);
    // Reads the window's place and size back into left, top, width, height.
    void ReadBounds();

    int RunModal();
    bool Modal() const { return modal_; }
    void EndModal(int result);
    int modalResult = mrNone;

    // Where the focus goes when the window is activated.
    void RememberFocus(HWND window) { focus_ = window; }
    // Enter presses it while it shows, unless the focus is on another push
    // button.
    TButton* defaultButton = nullptr;
    // The menu item a shortcut names, among the menu bar's.
    TMenuItem* ItemForShortcut(WORD key, TShiftState shift) const;

private:
    void FitToClient();
    void DroppedFiles(HDROP drop);

    TForm& form_;
    HWND focus_ = nullptr;
    HMENU menu_ = nullptr;
    bool modal_ = false;
};

FormPeer& FormPeerOf(const TForm& form);
