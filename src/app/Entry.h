#pragma once
// What the program's entry wires up before its message loop, kept out of
// main() so that tests run the same wiring.
class TForm1;
class TMainForm;

// The application's title and its main window; a later start brings the
// window to the front; an address no program could open is reported by the
// window; at log-off the window's close query runs once (never a quit of its
// own: the session manager ends the program).
void WireApplication(TMainForm& mainForm, TForm1& folderDialog);
