#pragma once
// The program-wide values that live beside the main window for the whole run.
// All are texts and start empty; the flags hold "oui" when set.
#include "platform/core/FileIdentity.h"

#include <string>

extern std::string FichierDodev;   // full path of the data file in use
extern std::string ListeModifiee;  // "oui" when the book changed since it was written
extern std::string SauvegardeAuto; // "oui" when the book is written on quitting
extern std::string VersionTexte;   // " 1.5" once start-up has run

// A path whose existing file could not be read at start-up: saving over it
// first moves that file aside so its content is never lost. Empty otherwise.
extern std::string FichierNonLu;

// The data file as the book last read or wrote it: a save asks before
// replacing a file at that path that is no longer this one.
struct EtatFichier {
    std::string Chemin;
    FileIdentity Identite;
};
extern EtatFichier FichierConnu;

inline constexpr const char* Oui = "oui";
inline bool IsSet(const std::string& flag) {
    return flag == Oui;
}

// Back to the values of a fresh start (used by tests).
void ResetRunTimeValues();
