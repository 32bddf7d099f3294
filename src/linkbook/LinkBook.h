#pragma once
// The link book: three parallel lists (name, URL, description at the same
// index) and the staging list through which the data file is read and written.
#include "DataFileGuard.h"
#include "platform/core/TStringList.h"
#include "platform/core/TStrings.h"

struct LinkLists {
    TStrings& ListNom;
    TStrings& ListUrl;
    TStrings& ListDescription;
    TStringList& ListTemp;
};

// Replaces the three lists with the links of ListTemp, three lines a link. A
// last group of one or two lines makes a link whose missing fields are empty.
void RemplirListes(LinkLists& lists);

// Writes the book to FichierDodev, beeps (when it holds links), clears
// ListeModifiee and pauses 100 ms. The file replaced is kept as
// "<file>.bak". Throws on failure, with nothing changed; throws
// EFichierModifie, before writing anything, when another program wrote the
// file since the book read or wrote it, unless remplacerFichierModifie.
void SauverListes(LinkLists& lists, bool remplacerFichierModifie = false);

// Start-up's last step: removes what killed saves left beside FichierDodev,
// then loads it when a file is there, otherwise writes the default link to
// it and shows that. Throws EFOpenError (the path is then remembered in
// FichierNonLu: also for a link that points nowhere) or EFCreateError.
void ChargerFichierDemarrage(LinkLists& lists);

// The first-run creation alone.
void CreerFichierDefaut(LinkLists& lists);

// The data file's default name and, on this system, its default full path.
inline constexpr const char* NomFichierDodev = "dodev.dat";
std::string CheminFichierParDefaut();
