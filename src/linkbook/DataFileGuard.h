#pragma once
// What keeps a save from losing links that are only on disk: a file that was
// not read whole is kept aside before anything is written over it (and a
// save over a file whose read failed asks first), a file another program
// wrote since the book read it is not replaced without asking, and writers
// of one file take turns.
#include "RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"

#include <string>

// The data file on disk is not the one the book read or wrote.
class EFichierModifie : public EPlatformError {
public:
    explicit EFichierModifie(const std::string& path);

protected:
    struct Texte {
        std::string message;
    };
    explicit EFichierModifie(Texte texte) : EPlatformError(texte.message) {}
};

// The data file was not read whole, and nothing of it is kept aside yet: a
// save would lose the links the book lacks. The window asks as for a file
// changed on disk; a save told to replace it keeps the file aside first.
class EFichierNonLu : public EFichierModifie {
public:
    EFichierNonLu(const std::string& path, LectureIncomplete raison);
};

// Another writer (a window, the command line) kept the data file's lock for
// longer than a save waits: nothing was written.
class EFichierOccupe : public EPlatformError {
public:
    explicit EFichierOccupe(const std::string& path);
};

// The read of the data file failed for want of memory or room: `pourquoi`
// says which. The platform's own read failures are EFOpenError.
class EFichierIlisible : public EPlatformError {
public:
    EFichierIlisible(const std::string& path, const std::string& pourquoi);
};

// After a successful load of the data file at `path`: remembers the file, and
// guards it like an unread one when its text stopped at a NUL before its end
// or, read as UTF-8, lost characters (`approche`).
void RetenirFichierLu(TRunTimeValues& values, const std::string& path, const LoadedFile& loaded,
                      bool approche = false);

// After a read of the file at `path` that failed: none of its links are in
// the book.
void MarquerNonLu(TRunTimeValues& values, const std::string& path);

// After a read that was not whole, by the window: copies the whole file to a
// free name "<file>.nonlu[.n]" beside it (or finds the copy an earlier start
// made), and remembers where. Nothing remembered when it cannot be copied.
void GarderCopieComplete(TRunTimeValues& values);

// Throws EFichierNonLu when FichierDodev was not read whole and no copy of it
// is kept aside.
void VerifierFichierLu(const TRunTimeValues& values);

// Throws EFichierModifie when a file is at FichierDodev and it is no longer
// the one remembered for that path (or one appeared where nothing was).
// Nothing remembered: nothing to compare.
void VerifierFichierInchange(const TRunTimeValues& values);

// When FichierDodev was not read whole: unless the very file read is kept
// aside already, moves it to a free name "<file>.nonlu[.n]" beside it.
// Returns whether the save that follows may keep the file it replaces as its
// backup: never the file that was not read whole. Throws EFCreateError when
// it cannot be moved.
bool MettreDeCoteFichierNonLu(TRunTimeValues& values);

// After a successful write of `identity` to FichierDodev.
void RetenirFichierEcrit(TRunTimeValues& values, const FileIdentity& identity);

// What a read that was not whole left out, in one sentence ("" when the read
// was whole, or failed): "Le fichier ... n'a été lu qu'en partie : N liens
// lus."
std::string ConstatLectureIncomplete(const TRunTimeValues& values);

// The same, and where the whole file is: what the window tells the user.
std::string AvisLectureIncomplete(const TRunTimeValues& values);
