#pragma once
// A top-level window: the main window, or a dialog shown modally.
#include "Controls.h"

#include <functional>
#include <string>
#include <vector>

class TMainMenu;
class TMenu;

enum TFormBorderStyle {
    bsSizeable,
    bsFixed,      // a single fixed border: the system menu and the close button only
    bsBorderless, // neither border nor title bar
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public TWinControl {
public:
    // A window of its own; `owner` is the window a dialog belongs to.
    explicit TForm(TForm* owner = nullptr);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    void SetBorderStyle(TFormBorderStyle style);
    // The area inside the frame and below the menu bar.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    // The icon by its picture's name among the program's pictures.
    void SetIcon(const std::string& picture);
    // The menu bar; the form does not own it.
    void SetMenu(TMainMenu* menu);
    // Centred on the screen the window is on (or will be).
    void CenterOnScreen();
    // Kept above ordinary windows while it shows.
    void SetStayOnTop(bool stayOnTop);

    // Shown without waiting.
    void ShowWindow();
    // Asks the window to close: OnCloseQuery decides.
    void Close();
    bool Active() const;
    // Paints what waits to be painted, now, without taking the user's input.
    void PaintPending();
    // Waits, taking no user input, until the screen shows the window (a
    // window manager maps it first), at most `milliseconds`. False when it
    // is not shown by then or hidden.
    bool WaitUntilOnScreen(int milliseconds);

    // Shows the window modally and returns its ModalResult once it closes.
    int ShowModal();
    // Closes a modal window with that result; the last one stays readable.
    void SetModalResult(int result);
    int ModalResult() const;

    // The component of that name among the form's controls and the items of
    // its menus (the menu bar's and those added here), or nullptr.
    TComponent* FindComponent(const std::string& name) const;
    void AddMenu(TMenu& menu);
    // The menus added: the menu bar's and the context menus'.
    const std::vector<TMenu*>& Menus() const { return menus_; }

    // Asked whenever the window is to close: false keeps it open. Runs
    // guarded: an error keeps it open.
    std::function<bool()> OnCloseQuery;
    // Each time the window is about to show.
    TNotifyEvent OnShow;

    // Files dropped on the window (paths as the file system spells them) and
    // links dragged from a browser (address and title, UTF-8). While
    // AcceptDrops answers false, nothing is taken.
    std::function<bool()> AcceptDrops;
    // The files whose drop the window takes; it takes none when this is
    // empty.
    std::vector<std::string> DropFileExtensions;
    std::function<void(const std::vector<std::string>& paths)> OnDropFiles;
    std::function<void(const std::string& url, const std::string& title)> OnDropLink;

private:
    std::vector<TMenu*> menus_;
};
