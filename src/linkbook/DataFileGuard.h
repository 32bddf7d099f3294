#pragma once
// What keeps a save from losing links that are only on disk: a file that
// could not be read (or only in part) is moved aside before it is written
// over, and a file another program wrote since the book read it is not
// replaced without asking.
#include "RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"

#include <string>

// The data file on disk is no longer the one the book read or wrote.
class EFichierModifie : public EPlatformError {
public:
    explicit EFichierModifie(const std::string& path);
};

// After a successful load of the data file at `path`: remembers the file, and
// guards it like an unread one when its text stopped at a NUL before its end.
void RetenirFichierLu(TRunTimeValues& values, const std::string& path, const LoadedFile& loaded);

// Throws EFichierModifie when a file is at FichierDodev and it is no longer
// the one remembered for that path. Nothing remembered: nothing to compare.
void VerifierFichierInchange(const TRunTimeValues& values);

// When FichierDodev is the file start-up could not read, or read only in
// part, moves it to a free name "<file>.nonlu[.n]" beside it. Throws
// EFCreateError when it cannot be moved.
void MettreDeCoteFichierNonLu(TRunTimeValues& values);

// After a successful write of `identity` to FichierDodev.
void RetenirFichierEcrit(TRunTimeValues& values, const FileIdentity& identity);
