#pragma once
// The application object: the program's title (the caption of the default
// error box), its main window and its message loop, one running program per
// settings file, and the session's end.
#include <exception>
#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

class TForm;

class TApplication {
public:
    std::string Title;
    TForm* MainForm = nullptr;

    // Sets the program up for its windows (the real services, the user's
    // language for the system's own texts) under its names. Once, first.
    void Initialize(int& argc, char** argv);
    // The message loop, until Terminate; the program's exit code.
    int Run();
    // Frees what Initialize made, once the windows are gone. Last.
    void Finalize();
    // Ends the message loop once the current message is handled.
    void Terminate();
    // Handles the window system's waiting messages now, the user's input
    // left waiting.
    void ProcessPaintMessages();

    // The window the user works in now (a box or dialog above the main
    // window, or the main window), for the boxes it owns.
    HWND ActiveWindow() const;
    // Brings `form` to the front, or the modal box or dialog above it.
    void BringToFront(TForm& form);

    // One running program per `key` (the settings file): true for the first,
    // which listens from now on for later starts.
    bool BecomeOnlyInstance(const std::string& key);
    // In a later start: asks the first to come to the front; false when it
    // could not be reached within `timeoutMs`.
    bool ActivateFirstInstance(int timeoutMs);
    // Runs in the first program when a later start asks it to show itself.
    std::function<void()> OnActivate;

    // The session is about to end (log-off, shut-down): false asks to keep
    // it. `interactionAllowed` is false when no question may be asked.
    std::function<bool(bool interactionAllowed)> OnQueryEndSession;
    // Once, at the user's next key or mouse press anywhere, while `form`
    // lives.
    void AtNextUserInput(TForm& form, std::function<void()> call);

    // The desktop's opener gave up on an address after it had started (no
    // browser): the address as given.
    std::function<void(const std::string& address)> OnOpenFailed;
};

TApplication& Application();

// The default error box: the message (with a full stop when it ends in a
// character after '.'), captioned with the application title, error icon, OK.
void ShowException(const std::exception& error) noexcept;

// Runs an event handler; whatever the platform throws is shown in the default
// error box and the event ends there. Nothing throws through the message loop.
void Guarded(const std::function<void()>& handler) noexcept;
