#pragma once
// The user's folders, looked up in one place for every layer.
#include <string>

// The user's home folder: $HOME, else the account's own; %USERPROFILE% on
// Windows. "" when it is not known.
std::string HomeFolder();

// The folder of the data file until the user picks another, with no
// separator at its end: the home folder as an absolute path, or "c:" on
// Windows, where the file is "c:\dodev.dat".
std::string DefaultDataFolder();
