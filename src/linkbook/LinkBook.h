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
#include "platform/core/WriteLock.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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

// A changed link needs a URL.
class EUrlRequise : public EPlatformError {
public:
    EUrlRequise() : EPlatformError("Vous devez entrer une Url !") {}
};

// True for a text of blanks only (or none): it counts as empty.
bool EstVide(std::string_view utf8);

// A link as the book stored it, and which of its texts lost characters the
// book's code page does not have (Windows' best fit replaced them).
struct LienAjoute {
    Lien lien;
    bool nomRemplace = false;
    bool descriptionRemplacee = false;
    // What to tell the user: "" when nothing was replaced; else one line a
    // text, French, Windows-1252.
    std::string Avis() const;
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
    // "<file>.bak", unless it is one that was not read whole: that one is kept
    // aside as "<file>.nonlu". Throws on failure, with nothing changed:
    // EFichierModifie, before writing anything, when another program wrote
    // the file since the book read or wrote it, and EFichierNonLu when the
    // book could not read it (nothing of it would be kept), unless
    // remplacerFichierModifie; EFichierOccupe when another writer kept the
    // file's lock for all of AttenteEcriture. A backup that cannot be made
    // does not stop the save: ErreurBak then names it.
    void SauverListes(bool remplacerFichierModifie = false);

    // Reads the file at `path` into the book and makes it FichierDodev,
    // remembering it for the next save. Throws EFOpenError (the book as it
    // was), or EFichierIlisible when memory runs out (the book then empty);
    // either way `path` counts as unread, so that no save writes over it.
    void ChargerFichier(const std::string& path);

    // Start-up's last step: removes what killed saves left beside
    // FichierDodev, then loads it when a file is there, otherwise writes the
    // default link to it and shows that. A file read only in part is copied
    // aside at once (MessageLectureIncomplete says where). Throws
    // EFOpenError, EFichierIlisible or any failure of the read (the path is
    // then remembered in FichierNonLu: also for a link that points nowhere),
    // or EFCreateError.
    void ChargerFichierDemarrage();

    // The first-run creation alone, in turn with other writers. False, and
    // nothing written, when a file is at FichierDodev by then.
    bool CreerFichierDefaut();

    // Makes `nouveauChemin` the data file, as the folder dialog's "Ok" does:
    // the file at `cheminActuel` is copied there when nothing is there yet,
    // the new file is read into the book, `retenirChemin` stores the new path
    // (it runs only once the file has been read, so a file that cannot be
    // read is never what the next start opens), and the book then has
    // nothing left to save. Throws with the book unchanged.
    //
    // With `garderLivre`, and nothing at `nouveauChemin`: when the file in
    // use is gone (its folder removed) or the book holds changes not yet
    // written (its folder has become read-only), the book itself is written
    // there instead, changes included, and becomes the data file.
    void ChangerDossier(const std::string& cheminActuel, const std::string& nouveauChemin,
                        const std::function<void()>& retenirChemin, bool garderLivre = false);

    // What the window tells the user once, after start-up (or the folder
    // dialog's "Ok"), when the file was not read whole: how many links were
    // read and where the whole file is kept; French, Windows-1252. "" when
    // there is nothing to tell.
    std::string MessageLectureIncomplete() const;

    // How long a save waits for another writer of the same file (another
    // window, the command line) before EFichierOccupe; called once when it
    // has to wait.
    std::chrono::milliseconds AttenteEcriture = WriteLockPatience;
    std::function<void()> EnAttenteEcriture;

    // Takes FichierDodev's write lock and keeps it until LacherTour or the
    // book's end, so that a read, a change and a save are one turn (the
    // command line). Throws EFichierOccupe.
    void PrendreTour();
    void LacherTour();

    // After a save: "Cannot create file <file>.bak" when the file replaced
    // could not be kept as the backup, "" otherwise.
    std::string ErreurBak;

    // False when nothing follows the file once it is saved (a command that
    // ends with its save): the saved file's content hash is then not taken.
    bool SuivreApresSauvegarde = true;

    // ---- changing the links ----
    // Texts come as typed (UTF-8) and become book texts here; each change
    // sets ListeModifiee.

    // Appends a link, its URL completed by VerifierUrl, and returns it as
    // stored. A character the code page lacks is percent-encoded in the URL
    // (its host in IDNA form) and replaced by Windows' best fit in the name
    // and the description, which the result tells. Throws ENomEtUrlRequis
    // when the name or the URL is empty or blanks only.
    LienAjoute AjouterLien(std::string_view nom, std::string_view url,
                           std::string_view description);

    // Removes link `index` from the three lists.
    void EffacerLien(int index);

    // Replaces link `index`'s URL with `url` (encoded as AjouterLien does)
    // completed by VerifierUrl and returns the URL stored. Throws EUrlRequise
    // when `url` is empty or blanks only.
    std::string ModifierUrl(int index, std::string_view url);

    // Appends many links, given one at a time, as one change: the book
    // keeps them all (Garder) or, if anything fails on the way, none.
    class NouveauxLiens {
    public:
        explicit NouveauxLiens(TLinkBook& livre);
        // Takes back whatever was not kept.
        ~NouveauxLiens();
        NouveauxLiens(const NouveauxLiens&) = delete;
        NouveauxLiens& operator=(const NouveauxLiens&) = delete;

        // Appends the link unless the book held its URL (same text) before
        // these appends began; the three lists stay in step.
        void Ajouter(std::string_view nom, std::string_view url, std::string_view description);
        // Takes back every link appended so far.
        void Annuler();
        // The links stay; the book is modified when there is any.
        ImportResult Garder();

    private:
        TLinkBook& livre_;
        // Opened at the first append: a book left as it was tells nobody.
        std::optional<TStringsUpdate> nom_, url_, description_;
        const int avant_[3]; // each list's count before
        const bool baseDejaRetenue_;
        std::unordered_set<std::string_view> connues_;
        ImportResult resultat_;
        bool garde_ = false;
    };

    // What following the data file did.
    enum class Suivi {
        Rien,     // nothing changed on disk, or nothing that can be taken
        Relu,     // the book had nothing unsaved: it is the file's again
        Fusionne, // the file and the book's unsaved changes were merged
    };
    // The window watches the data file: when another program wrote it (and
    // the file is whole), a book with nothing unsaved reads it again, and
    // one with unsaved changes takes the file's changes too (Fusion.h),
    // staying "modified". A file gone, being written or not whole is left
    // alone: nothing is read half-way, and a vanished file is no empty book.
    Suivi SuivreFichier();

private:
    // The data file read aside, as a book of its own.
    struct LivreLu {
        TStringList nom, url, description;
        LoadedFile loaded;
    };
    // False when the file cannot be taken as a whole book.
    bool LireAutreLivre(const std::string& path, LivreLu& lu);
    // The book becomes the merge of the base, the file read and itself; the
    // file read becomes the base and the file known.
    void Fusionner(LivreLu& disque);
    // The book as last read or written, kept at the first change since:
    // what a merge compares both sides with. While the only changes are
    // links added at the end, it is the lists' first lines, copied only
    // when another change comes or a merge needs them (a book of a million
    // links is not copied to add one).
    void RetenirBase();
    void RetenirBaseAvantAjout();
    void OublierBase();

    void Remplir();
    // The three lists become those of `lu`.
    void RemplirDepuisLivre(LivreLu& lu);
    // RemplirDepuisLivre; when it fails part-way the lists are emptied and
    // the book counts as unread at `chemin`.
    void RemplirOuVider(LivreLu& lu, const std::string& chemin);
    // `lu` read from `path` as book texts; true when some UTF-8 text was
    // approximated. Throws as ChargerFichier does.
    bool LireLignes(const std::string& path, LivreLu& lu);
    void Lire(const std::string& path, bool garderCopie);
    FileIdentity EcrireListes(const std::string& path, bool sauvegarde);
    // The write lock of `path` for one write: none when the one kept is it.
    std::unique_ptr<FileWriteLock> Tour(const std::string& path);

    std::unique_ptr<FileWriteLock> tour_;
    TStringList baseNom_, baseUrl_, baseDescription_;
    bool baseRetenue_ = false;
    // Set while the base is the first lines of each list, so many.
    std::optional<std::array<int, 3>> baseEnTete_;
};

// The data file's default name and, on this system, its default full path.
inline constexpr const char* NomFichierDodev = "dodev.dat";
std::string CheminFichierParDefaut();
