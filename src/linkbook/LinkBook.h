#pragma once
// The link book: three parallel lists (name, URL, description at the same
// index) and the staging list through which the data file is read and written.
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
// ListeModifiee and pauses 100 ms. Throws on failure, with nothing changed.
void SauverListes(LinkLists& lists);

// Start-up's last step: load FichierDodev when a file is there, otherwise
// write the default link to it and show that. Throws EFOpenError (the path is
// then remembered in FichierNonLu) or EFCreateError.
void ChargerFichierDemarrage(LinkLists& lists);

// The first-run creation alone.
void CreerFichierDefaut(LinkLists& lists);

// The data file's default name and, on this system, its default full path.
inline constexpr const char* NomFichierDodev = "dodev.dat";
std::string CheminFichierParDefaut();
