#pragma once
// The values that live beside the book for the whole run, one of each for the
// program: the book holds them. All are texts and start empty; the flags hold
// "oui" when set.
#include "platform/core/FileIdentity.h"

#include <string>

// The data file as the book last read or wrote it: a save asks before
// replacing a file at that path that is no longer this one.
struct EtatFichier {
    std::string Chemin;
    FileIdentity Identite;
};

struct TRunTimeValues {
    std::string FichierDodev;   // full path of the data file in use
    std::string ListeModifiee;  // "oui" when the book changed since it was written
    std::string SauvegardeAuto; // "oui" when the book is written on quitting
    std::string VersionTexte;   // " 1.5" once start-up has run

    // A path whose existing file could not be read at start-up: saving over
    // it first moves that file aside so its content is never lost. Empty
    // otherwise.
    std::string FichierNonLu;
    EtatFichier FichierConnu;
};

inline constexpr const char* Oui = "oui";
inline bool IsSet(const std::string& flag) {
    return flag == Oui;
}
