#pragma once
// Hands an address to the desktop the way the program's pages do.
#include "platform/core/WinTypes.h"

#include <string>

// Web and mail addresses (and "www." ones) open at once; anything else is a
// file, a script or another program's scheme that a data file could slip in,
// so it opens only after the user says "Oui". When nothing on the system can
// take the address, a box says so. `verb` may be empty: the shell's default.
void OpenAddress(HWND owner, const std::string& address, const std::string& verb, int showCommand);

// The box that says nothing could open `address`.
void ShowCannotOpen(HWND owner, const std::string& address);
