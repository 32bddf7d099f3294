#pragma once
// The link book: three parallel lists (name, URL, description at the same
// index), the staging list through which the data file is read and written,
// and the run-time values that go with them. Every change the window or the
// command line makes to the book is one of its operations.
#include "DataFileGuard.h"
#include "RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"
#include "platform/core/TStrings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One link, as book texts.
struct Lien {
    std::string Nom;
    std::string Url;
    std::string Description;
    bool operator==(const Lien&) const = default;
};

// What an append of many links did.
struct ImportResult {
    int added = 0;        // links appended to the book
    int alreadyThere = 0; // links skipped: their URL was in the book already
    bool operator==(const ImportResult&) const = default;
};

// A link needs a name and a URL.
class ENomEtUrlRequis : public EPlatformError {
public:
    ENomEtUrlRequis() : EPlatformError("Vous devez entrer un Nom et une Url !") {}
};

class TLinkBook : public TRunTimeValues {
public:
    // The lists are the caller's: the window's list box holds the names.
    TLinkBook(TStrings& nom, TStrings& url, TStrings& description, TStringList& temp)
        : ListNom(nom), ListUrl(url), ListDescription(description), ListTemp(temp) {}
    TLinkBook(const TLinkBook&) = delete;
    TLinkBook& operator=(const TLinkBook&) = delete;

    TStrings& ListNom;
    TStrings& ListUrl;
    TStrings& ListDescription;
    TStringList& ListTemp;

    int Count() const { return ListNom.Count(); }
    Lien LienAt(int index) const;

    // ---- reading and writing the data file ----

    // Replaces the three lists with the links of ListTemp, three lines a
    // link. A last group of one or two lines makes a link whose missing
    // fields are empty.
    void RemplirListes();

    // Writes the book to FichierDodev, beeps (when it holds links), clears
    // ListeModifiee and pauses 100 ms. The file replaced is kept as
    // "<file>.bak". Throws on failure, with nothing changed; throws
    // EFichierModifie, before writing anything, when another program wrote
    // the file since the book read or wrote it, unless remplacerFichierModifie.
    void SauverListes(bool remplacerFichierModifie = false);

    // Reads the file at `path` into the book and makes it FichierDodev,
    // remembering it for the next save. Throws EFOpenError, leaving the book
    // as it was.
    void ChargerFichier(const std::string& path);

    // Start-up's last step: removes what killed saves left beside
    // FichierDodev, then loads it when a file is there, otherwise writes the
    // default link to it and shows that. Throws EFOpenError (the path is then
    // remembered in FichierNonLu: also for a link that points nowhere) or
    // EFCreateError.
    void ChargerFichierDemarrage();

    // The first-run creation alone.
    void CreerFichierDefaut();

    // Makes `nouveauChemin` the data file, as the folder dialog's "Ok" does:
    // the file at `cheminActuel` is copied there when nothing is there yet,
    // the new file is read into the book, `retenirChemin` stores the new path
    // (it runs only once the file has been read, so a file that cannot be
    // read is never what the next start opens), and the book then has
    // nothing left to save. Throws with the book unchanged.
    void ChangerDossier(const std::string& cheminActuel, const std::string& nouveauChemin,
                        const std::function<void()>& retenirChemin);

    // ---- changing the links ----
    // Texts come as typed (UTF-8) and become book texts here; each change
    // sets ListeModifiee.

    // Appends a link, its URL completed by VerifierUrl, and returns it as
    // stored. Throws ENomEtUrlRequis when the name or the URL is empty.
    Lien AjouterLien(std::string_view nom, std::string_view url, std::string_view description);

    // Removes link `index` from the three lists.
    void EffacerLien(int index);

    // Replaces link `index`'s URL with `url` completed by VerifierUrl and
    // returns the URL stored.
    std::string ModifierUrl(int index, std::string_view url);

    // Appends every link whose URL (same text) the book does not hold yet,
    // keeping the three lists in step: if an append fails, the links added
    // so far are taken back.
    ImportResult AjouterNouveauxLiens(const std::vector<Lien>& liens);

private:
    void Remplir();
    void EcrireListTemp();
    void EcrireListes();
};

// The data file's default name and, on this system, its default full path.
inline constexpr const char* NomFichierDodev = "dodev.dat";
std::string CheminFichierParDefaut();
