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
    bool Absent = false; // nothing was there: a file that appeared since is another's
};

// Why the file at FichierNonLu is not all in the book.
enum class LectureIncomplete {
    Echec,        // the read failed: none of its links are in the book
    ArretAuNul,   // a NUL ended the text (blocks of zeros after a power cut)
    Utf8Approche, // a UTF-8 file with characters Windows-1252 lacks
};

struct TRunTimeValues {
    std::string FichierDodev;   // full path of the data file in use
    std::string ListeModifiee;  // "oui" when the book changed since it was written
    std::string SauvegardeAuto; // "oui" when the book is written on quitting
    std::string VersionTexte;   // " 1.5" once start-up has run

    // A path whose existing file was not read whole: no save replaces it
    // before that file is kept aside, so its content is never lost. Empty
    // otherwise.
    std::string FichierNonLu;
    LectureIncomplete RaisonNonLu = LectureIncomplete::Echec;
    // Where the whole file was copied as soon as it was read ("" when not).
    std::string CopieFichierNonLu;
    // How many links the last read of the data file gave the book.
    int LiensLus = 0;
    EtatFichier FichierConnu;
};

inline constexpr const char* Oui = "oui";
inline bool IsSet(const std::string& flag) {
    return flag == Oui;
}
