#pragma once
// What the program's entry wires up before its message loop, kept out of
// main() so that tests run the same wiring.
#include <functional>

class QApplication;
class QGuiApplication;

// The application's names and title, Qt's own texts in the user's language.
void SetUpApplication(QApplication& app);

// What the session manager's commit-data request hands the program at
// log-off: whether the user may be asked anything, and a way to refuse.
struct LogOffRequest {
    std::function<bool()> AllowsInteraction;
    std::function<void()> Cancel;
};

// Runs the main window's close query once; refuses the log-off when the
// window is to stay open. Never quits the program itself: the session
// manager ends it.
void HandleLogOff(const LogOffRequest& request);

// Connects HandleLogOff to the session manager's commit-data request.
void InstallLogOffHandler(QGuiApplication& app);
