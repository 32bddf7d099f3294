#include "LinkBook.h"

#include "BookText.h"
#include "DataFileText.h"
#include "Fusion.h"
#include "VerifierUrl.h"
#include "common/MakerAddresses.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Folders.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/Services.h"
#include "platform/core/Utf8.h"

#include <new>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Windows-1252 bytes: the file is read back byte for byte on any system.
constexpr const char* DescriptionDefaut = "Site de programmation : exemples, sources et programmes "
                                          "\xE0 t\xE9l\xE9"
                                          "charger.";

constexpr DWORD PauseApresSauvegarde = 100;

// A read that failed for want of memory or room says so in the program's
// words; the platform's own errors pass as they are.
[[noreturn]] void RelancerEchecDeLecture(const std::string& path) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw EFichierIlisible(path, "m\xE9moire insuffisante");
    } catch (const std::length_error&) {
        throw EFichierIlisible(path, "il est trop grand");
    }
}

} // namespace

Lien TLinkBook::LienAt(int index) const {
    return {std::string(ListNom.Get(index)), std::string(ListUrl.Get(index)),
            std::string(ListDescription.Get(index))};
}

std::unique_ptr<FileWriteLock> TLinkBook::Tour(const std::string& path) {
    if (tour_ && tour_->LockPath() == WriteLockPathOf(path)) {
        return nullptr;
    }
    auto tour = std::make_unique<FileWriteLock>(path, AttenteEcriture, EnAttenteEcriture);
    if (tour->Result() == FileWriteLock::State::Busy) {
        throw EFichierOccupe(path);
    }
    return tour;
}

void TLinkBook::PrendreTour() {
    tour_.reset();
    tour_ = Tour(FichierDodev);
}

void TLinkBook::LacherTour() {
    tour_.reset();
}

// Writes the three lists to `path`, name, URL and description of each link in
// turn, straight from the lists: a million links are not copied once more
// before they are written. `sauvegarde`: the file replaced becomes the backup.
FileIdentity TLinkBook::EcrireListes(const std::string& path, bool sauvegarde) {
    const TStrings& noms = ListNom;
    const TStrings& urls = ListUrl;
    const TStrings& descriptions = ListDescription;
    auto produce = [&noms, &urls, &descriptions](FileSink& sink) {
        const int n = noms.Count();
        for (int i = 0; i < n; ++i) {
            sink.Write(noms.Get(i));
            sink.Write("\r\n");
            sink.Write(urls.Get(i));
            sink.Write("\r\n");
            sink.Write(descriptions.Get(i));
            sink.Write("\r\n");
        }
    };
    ErreurBak.clear();
    return ReplaceFileContents(path, produce,
                               {.keepBackup = sauvegarde,
                                .backupFailure = &ErreurBak,
                                .hashContent = SuivreApresSauvegarde});
}

// Fills three lists from the lines of a data file, three lines a link.
static void RemplirDepuis(const TStringList& lines, TStrings& ListNom, TStrings& ListUrl,
                          TStrings& ListDescription) {
    const int count = lines.Count();
    const int links = count / 3 + (count % 3 != 0 ? 1 : 0);

    TStringsUpdate nom(ListNom);
    TStringsUpdate url(ListUrl);
    TStringsUpdate description(ListDescription);
    for (TStrings* list : {&ListNom, &ListUrl, &ListDescription}) {
        list->Clear();
        list->Reserve(links);
    }
    // A hand-edited file may end on a group of one or two lines: that link
    // still loads, with its missing fields empty, so the lists stay in step.
    auto add = [&lines, count](TStrings& list, int i) {
        if (i < count) {
            list.AddLineOf(lines, i);
        } else {
            list.Add({});
        }
    };
    for (int i = 0; i < count; i += 3) {
        add(ListNom, i);
        add(ListUrl, i + 1);
        add(ListDescription, i + 2);
    }
}

// The book in the file at `path`, its lines dealt straight to the three
// lists (no list of all its lines), as RemplirDepuis would fill them.
// True when some UTF-8 text had to be approximated.
static bool LireEnTroisListes(const std::string& path, TStringList& nom, TStringList& url,
                              TStringList& description, LoadedFile& loaded) {
    TStringList* const listes[] = {&nom, &url, &description};
    loaded = TStringList::DealFromFile(path, listes);
    bool approche = false;
    if (nom.Count() > 0 && CommenceParMarqueUtf8(nom.Get(0))) {
        // A file saved as UTF-8: its lines back in order, converted.
        TStringList lignes;
        lignes.Reserve(nom.Count() + url.Count() + description.Count());
        for (int i = 0; i < nom.Count(); ++i) {
            lignes.AddLineOf(nom, i);
            if (i < url.Count()) {
                lignes.AddLineOf(url, i);
            }
            if (i < description.Count()) {
                lignes.AddLineOf(description, i);
            }
        }
        approche =
            LignesEnTextesDuLivre(lignes, loaded.identity.size) == TexteDuFichier::Utf8Approche;
        RemplirDepuis(lignes, nom, url, description);
    }
    // A last group of one or two lines: the link's missing fields are empty.
    while (url.Count() < nom.Count()) {
        url.Add({});
    }
    while (description.Count() < nom.Count()) {
        description.Add({});
    }
    return approche;
}

// A shown list becomes `source`'s lines, in one update, sharing their bytes.
static void Remplacer(TStrings& liste, const TStringList& source) {
    TStringsUpdate update(liste);
    liste.Clear();
    liste.Reserve(source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        liste.AddLineOf(source, i);
    }
}

// A list of the book becomes `source`: taken whole when it is a string
// list, which its observers see as one reset.
static void Prendre(TStrings& liste, TStringList& source) {
    if (auto* meme = dynamic_cast<TStringList*>(&liste)) {
        *meme = std::move(source);
    } else {
        Remplacer(liste, source);
    }
}

void TLinkBook::Remplir() {
    RemplirDepuis(ListTemp, ListNom, ListUrl, ListDescription);
}

void TLinkBook::RemplirDepuisLivre(LivreLu& lu) {
    Prendre(ListNom, lu.nom);
    Prendre(ListUrl, lu.url);
    Prendre(ListDescription, lu.description);
}

void TLinkBook::RemplirListes() {
    Remplir();
}

void TLinkBook::RemplirOuVider(LivreLu& lu, const std::string& chemin) {
    try {
        RemplirDepuisLivre(lu);
    } catch (...) {
        // Part of a book saved over the file would lose the rest.
        for (TStrings* list : {&ListNom, &ListUrl, &ListDescription}) {
            list->Clear();
        }
        ListTemp.Clear();
        MarquerNonLu(*this, chemin);
        RelancerEchecDeLecture(chemin);
    }
}

void TLinkBook::SauverListes(bool remplacerFichierModifie) {
    if (!remplacerFichierModifie) {
        VerifierFichierLu(*this);
    }
    {
        // From the look at the disk to the rename, other writers wait.
        const auto tour = Tour(FichierDodev);
        if (!remplacerFichierModifie) {
            // Another writer's file is merged with the book's changes, not
            // replaced; one that cannot be read whole stops the save below.
            if (baseRetenue_ && FichierConnu.Chemin == FichierDodev &&
                FichierConnu.Identite.known &&
                CompareWithDisk(FichierDodev, FichierConnu.Identite) == DiskState::Changed) {
                LivreLu disque;
                if (LireAutreLivre(FichierDodev, disque)) {
                    Fusionner(disque);
                }
            }
            VerifierFichierInchange(*this);
        }
        ListTemp.Clear();
        const bool sauvegarde = MettreDeCoteFichierNonLu(*this);
        RetenirFichierEcrit(*this, EcrireListes(FichierDodev, sauvegarde));
        OublierBase();
    }
    if (ListNom.Count() > 0) {
        Services().MessageBeep(0); // an empty book is saved without a beep
    }
    ListeModifiee.clear();
    Services().Sleep(PauseApresSauvegarde);
}

bool TLinkBook::LireLignes(const std::string& path, LivreLu& lu) {
    ListTemp.Clear();
    try {
        return LireEnTroisListes(path, lu.nom, lu.url, lu.description, lu.loaded);
    } catch (...) {
        RelancerEchecDeLecture(path);
    }
}

void TLinkBook::Lire(const std::string& path, bool garderCopie) {
    LivreLu lu;
    const bool approche = LireLignes(path, lu);
    FichierDodev = path;
    RetenirFichierLu(*this, path, lu.loaded, approche);
    RemplirOuVider(lu, path);
    ListTemp.Clear();
    OublierBase();
    LiensLus = Count();
    if (garderCopie) {
        GarderCopieComplete(*this);
    }
}

void TLinkBook::ChargerFichier(const std::string& path) {
    try {
        Lire(path, false);
    } catch (...) {
        MarquerNonLu(*this, path);
        throw;
    }
}

bool TLinkBook::CreerFichierDefaut() {
    const auto tour = Tour(FichierDodev);
    // Another writer made it meanwhile: that one is the book.
    if (FileExists(FichierDodev)) {
        return false;
    }
    ListTemp.Clear();
    ListTemp.Add("Zorlaque");
    ListTemp.Add(DefaultEntryUrl);
    ListTemp.Add(DescriptionDefaut);
    RetenirFichierEcrit(*this, ListTemp.SaveToFile(FichierDodev));
    RemplirListes();
    ListTemp.Clear();
    OublierBase();
    return true;
}

void TLinkBook::ChargerFichierDemarrage() {
    RemoveDeadWritersTemporaries(FichierDodev);
    // A link to a drive that is not mounted is a file we cannot read, not a
    // missing one: writing the default link through it would replace the
    // book on that drive.
    if (IsDanglingLink(FichierDodev)) {
        MarquerNonLu(*this, FichierDodev);
        throw EFOpenError(FichierDodev);
    }
    // Whatever stops the read (or the first-run file, which another writer
    // may be making), the book holds nothing of the file, and no save may
    // write that over it.
    try {
        if (!FileExists(FichierDodev) && CreerFichierDefaut()) {
            return;
        }
        Lire(FichierDodev, true);
    } catch (...) {
        MarquerNonLu(*this, FichierDodev);
        throw;
    }
}

void TLinkBook::ChangerDossier(const std::string& cheminActuel, const std::string& nouveauChemin,
                               const std::function<void()>& retenirChemin, bool garderLivre) {
    {
        const auto tour = Tour(nouveauChemin);
        if (!FileExists(nouveauChemin)) {
            if (garderLivre && (!FileExists(cheminActuel) || IsSet(ListeModifiee))) {
                // The way out of a folder that is gone or read-only: the book
                // itself goes to the new folder, unsaved links included.
                const FileIdentity ecrit = EcrireListes(nouveauChemin, false);
                retenirChemin();
                FichierDodev = nouveauChemin;
                RetenirFichierEcrit(*this, ecrit);
                ListeModifiee.clear();
                OublierBase();
                return;
            }
            // A failed copy shows as the load's error just below.
            CopyFileA(cheminActuel, nouveauChemin, false);
        }
    }
    LivreLu lu;
    const bool approche = LireLignes(nouveauChemin, lu);
    retenirChemin();
    RetenirFichierLu(*this, nouveauChemin, lu.loaded, approche);
    // Part-way, the lists hold neither book: the one in use counts as unread.
    RemplirOuVider(lu, FichierDodev);
    ListTemp.Clear();
    // The book is now the file's: nothing is left to save.
    ListeModifiee.clear();
    FichierDodev = nouveauChemin;
    OublierBase();
    LiensLus = Count();
    GarderCopieComplete(*this);
}

std::string TLinkBook::MessageLectureIncomplete() const {
    return AvisLectureIncomplete(*this);
}

bool EstVide(std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t c = NextCodePoint(utf8, at);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0xA0 && c != 0x202F &&
            c != 0x3000 && !(c >= 0x2000 && c <= 0x200B)) {
            return false;
        }
    }
    return true;
}

std::string LienAjoute::Avis() const {
    std::string avis;
    auto dire = [&avis](const char* quoi, const std::string& texte) {
        avis += std::string(quoi) +
                " a des caract\xE8res que Windows-1252 n'a pas : il est gard\xE9 ainsi, \xAB " +
                texte + " \xBB.\r";
    };
    if (nomRemplace) {
        dire("Le nom", lien.Nom);
    }
    if (descriptionRemplacee) {
        dire("La description", lien.Description);
    }
    return avis;
}

LienAjoute TLinkBook::AjouterLien(std::string_view nom, std::string_view url,
                                  std::string_view description) {
    if (EstVide(url) || EstVide(nom)) {
        throw ENomEtUrlRequis();
    }
    LienAjoute ajout{
        {BookTextFromUtf8(nom), VerifierUrl(BookUrlFromUtf8(url)), BookTextFromUtf8(description)},
        !KeptExactly(nom),
        !KeptExactly(description)};
    RetenirBaseAvantAjout();
    ListNom.Add(ajout.lien.Nom);
    ListUrl.Add(ajout.lien.Url);
    ListDescription.Add(ajout.lien.Description);
    ListeModifiee = Oui;
    return ajout;
}

void TLinkBook::EffacerLien(int index) {
    (void)ListNom.Get(index); // out of range throws before anything changes
    RetenirBase();
    ListNom.Delete(index);
    ListUrl.Delete(index);
    ListDescription.Delete(index);
    ListeModifiee = Oui;
}

std::string TLinkBook::ModifierUrl(int index, std::string_view url) {
    if (EstVide(url)) {
        throw EUrlRequise();
    }
    (void)ListUrl.Get(index); // out of range throws before anything changes
    RetenirBase();
    ListeModifiee = Oui;
    std::string completed = VerifierUrl(BookUrlFromUtf8(url));
    ListUrl.Put(index, completed);
    return completed;
}

// The lines past the first `count` of `liste` go, from the last.
static void Raccourcir(TStrings& liste, int count) {
    while (liste.Count() > count) {
        liste.Delete(liste.Count() - 1);
    }
}

TLinkBook::NouveauxLiens::NouveauxLiens(TLinkBook& livre)
    : livre_(livre),
      avant_{livre.ListNom.Count(), livre.ListUrl.Count(), livre.ListDescription.Count()},
      baseDejaRetenue_(livre.baseRetenue_) {
    connues_.reserve(static_cast<std::size_t>(livre.ListUrl.Count()));
    for (int i = 0; i < livre.ListUrl.Count(); ++i) {
        connues_.insert(livre.ListUrl.Get(i));
    }
}

TLinkBook::NouveauxLiens::~NouveauxLiens() {
    if (!garde_) {
        Annuler();
    }
}

void TLinkBook::NouveauxLiens::Ajouter(std::string_view nom, std::string_view url,
                                       std::string_view description) {
    if (!connues_.empty() && connues_.contains(url)) {
        ++resultat_.alreadyThere;
        return;
    }
    livre_.RetenirBaseAvantAjout();
    if (!nom_) {
        nom_.emplace(livre_.ListNom);
        url_.emplace(livre_.ListUrl);
        description_.emplace(livre_.ListDescription);
    }
    ++resultat_.added;
    livre_.ListNom.Add(nom);
    livre_.ListUrl.Add(url);
    livre_.ListDescription.Add(description);
}

void TLinkBook::NouveauxLiens::Annuler() {
    TStrings* const lists[] = {&livre_.ListNom, &livre_.ListUrl, &livre_.ListDescription};
    for (int i = 0; i < 3; ++i) {
        Raccourcir(*lists[i], avant_[i]);
    }
    if (!baseDejaRetenue_ && livre_.baseRetenue_) {
        livre_.OublierBase(); // the book is again what it was
    }
    resultat_ = {};
}

ImportResult TLinkBook::NouveauxLiens::Garder() {
    garde_ = true;
    if (resultat_.added > 0) {
        livre_.ListeModifiee = Oui;
    }
    return resultat_;
}

std::string CheminFichierParDefaut() {
    return DefaultDataFolder() + PathDelim() + NomFichierDodev;
}

void TLinkBook::RetenirBase() {
    if (baseRetenue_ && !baseEnTete_) {
        return;
    }
    TStrings* const lists[] = {&ListNom, &ListUrl, &ListDescription};
    TStringList* const bases[] = {&baseNom_, &baseUrl_, &baseDescription_};
    for (std::size_t i = 0; i < 3; ++i) {
        bases[i]->Assign(*lists[i]);
        if (baseEnTete_) { // less the links added since
            Raccourcir(*bases[i], (*baseEnTete_)[i]);
        }
    }
    baseEnTete_.reset();
    baseRetenue_ = true;
}

void TLinkBook::RetenirBaseAvantAjout() {
    if (!baseRetenue_) {
        baseEnTete_ = {ListNom.Count(), ListUrl.Count(), ListDescription.Count()};
        baseRetenue_ = true;
    }
}

void TLinkBook::OublierBase() {
    baseRetenue_ = false;
    baseEnTete_.reset();
    for (TStringList* list : {&baseNom_, &baseUrl_, &baseDescription_}) {
        list->Clear();
    }
}

bool TLinkBook::LireAutreLivre(const std::string& path, LivreLu& lu) {
    bool approche = false;
    try {
        approche = LireEnTroisListes(path, lu.nom, lu.url, lu.description, lu.loaded);
    } catch (const EPlatformError&) {
        return false; // gone or unreadable meanwhile: nothing to take
    }
    return lu.loaded.complete && !approche;
}

void TLinkBook::Fusionner(LivreLu& disque) {
    RetenirBase(); // the lines it compares, whole
    const std::vector<LienVu> fusion = FusionnerLivres({baseNom_, baseUrl_, baseDescription_},
                                                       {disque.nom, disque.url, disque.description},
                                                       {ListNom, ListUrl, ListDescription});
    // The merge's texts lie in the lists about to change: copied first.
    TStringList nom, url, description;
    for (const LienVu& lien : fusion) {
        nom.Add(lien.Nom);
        url.Add(lien.Url);
        description.Add(lien.Description);
    }
    Remplacer(ListNom, nom);
    Remplacer(ListUrl, url);
    Remplacer(ListDescription, description);
    baseNom_ = std::move(disque.nom);
    baseUrl_ = std::move(disque.url);
    baseDescription_ = std::move(disque.description);
    baseRetenue_ = true;
    RetenirFichierLu(*this, FichierDodev, disque.loaded);
}

TLinkBook::Suivi TLinkBook::SuivreFichier() {
    if (FichierDodev.empty() || !FichierNonLu.empty() || FichierConnu.Chemin != FichierDodev ||
        !FichierConnu.Identite.known) {
        return Suivi::Rien;
    }
    // A writer at work: it is read once it has renamed its file, which the
    // window hears of again.
    FileWriteLock tour(FichierDodev, std::chrono::milliseconds(300), nullptr);
    if (tour.Result() == FileWriteLock::State::Busy ||
        CompareWithDisk(FichierDodev, FichierConnu.Identite) != DiskState::Changed) {
        return Suivi::Rien;
    }
    LivreLu disque;
    if (!LireAutreLivre(FichierDodev, disque)) {
        return Suivi::Rien;
    }
    if (IsSet(ListeModifiee)) {
        if (!baseRetenue_) {
            return Suivi::Rien; // nothing to merge against: the save asks
        }
        Fusionner(disque);
        return Suivi::Fusionne;
    }
    Remplacer(ListNom, disque.nom);
    Remplacer(ListUrl, disque.url);
    Remplacer(ListDescription, disque.description);
    RetenirFichierLu(*this, FichierDodev, disque.loaded);
    OublierBase();
    LiensLus = Count();
    return Suivi::Relu;
}
