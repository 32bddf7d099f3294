#include "LinkBook.h"

#include "BookText.h"
#include "VerifierUrl.h"
#include "common/MakerAddresses.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Folders.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/Services.h"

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

// Every write of the data file keeps the file it replaces as its backup.
constexpr ReplaceOptions AvecSauvegarde{.keepBackup = true};

} // namespace

Lien TLinkBook::LienAt(int index) const {
    return {std::string(ListNom.Get(index)), std::string(ListUrl.Get(index)),
            std::string(ListDescription.Get(index))};
}

// Writes ListTemp to FichierDodev and remembers the file written.
void TLinkBook::EcrireListTemp() {
    RetenirFichierEcrit(*this, ListTemp.SaveToFile(FichierDodev, AvecSauvegarde));
}

// Writes to FichierDodev the text ListTemp holds once filled from the three
// lists, name, URL and description of each link in turn, straight from the
// lists: a million links are not copied once more before they are written.
void TLinkBook::EcrireListes() {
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
    RetenirFichierEcrit(*this, ReplaceFileContents(FichierDodev, produce, AvecSauvegarde));
}

// Fills the three lists from the staging list, three lines a link.
void TLinkBook::Remplir() {
    const TStringList& lines = ListTemp;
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

void TLinkBook::RemplirListes() {
    Remplir();
}

void TLinkBook::SauverListes(bool remplacerFichierModifie) {
    if (!remplacerFichierModifie) {
        VerifierFichierInchange(*this);
    }
    ListTemp.Clear();
    MettreDeCoteFichierNonLu(*this);

    EcrireListes();
    if (ListNom.Count() > 0) {
        Services().MessageBeep(0); // an empty book is saved without a beep
    }
    ListeModifiee.clear();
    Services().Sleep(PauseApresSauvegarde);
}

void TLinkBook::ChargerFichier(const std::string& path) {
    ListTemp.Clear();
    LoadedFile loaded;
    try {
        loaded = ListTemp.LoadFromFile(path);
    } catch (...) {
        ListTemp.Clear();
        throw;
    }
    FichierDodev = path;
    RetenirFichierLu(*this, path, loaded);
    RemplirListes();
    ListTemp.Clear();
}

void TLinkBook::CreerFichierDefaut() {
    ListTemp.Clear();
    ListTemp.Add("Zorlaque");
    ListTemp.Add(DefaultEntryUrl);
    ListTemp.Add(DescriptionDefaut);
    EcrireListTemp();
    RemplirListes();
    ListTemp.Clear();
}

void TLinkBook::ChargerFichierDemarrage() {
    RemoveDeadWritersTemporaries(FichierDodev);
    // A link to a drive that is not mounted is a file we cannot read, not a
    // missing one: writing the default link through it would replace the
    // book on that drive.
    if (IsDanglingLink(FichierDodev)) {
        FichierNonLu = FichierDodev;
        throw EFOpenError(FichierDodev);
    }
    if (!FileExists(FichierDodev)) {
        CreerFichierDefaut();
        return;
    }
    try {
        ChargerFichier(FichierDodev);
    } catch (const EFOpenError&) {
        FichierNonLu = FichierDodev;
        throw;
    }
}

void TLinkBook::ChangerDossier(const std::string& cheminActuel, const std::string& nouveauChemin,
                               const std::function<void()>& retenirChemin) {
    if (!FileExists(nouveauChemin)) {
        // A failed copy shows as the load's error just below.
        CopyFileA(cheminActuel, nouveauChemin, false);
    }
    ListTemp.Clear();
    LoadedFile loaded;
    try {
        loaded = ListTemp.LoadFromFile(nouveauChemin);
        retenirChemin();
    } catch (...) {
        ListTemp.Clear();
        throw;
    }
    RetenirFichierLu(*this, nouveauChemin, loaded);
    RemplirListes();
    ListTemp.Clear();
    // The book is now the file's: nothing is left to save.
    ListeModifiee.clear();
    FichierDodev = nouveauChemin;
}

Lien TLinkBook::AjouterLien(std::string_view nom, std::string_view url,
                            std::string_view description) {
    if (url.empty() || nom.empty()) {
        throw ENomEtUrlRequis();
    }
    Lien lien{BookTextFromUtf8(nom), VerifierUrl(BookTextFromUtf8(url)),
              BookTextFromUtf8(description)};
    ListNom.Add(lien.Nom);
    ListUrl.Add(lien.Url);
    ListDescription.Add(lien.Description);
    ListeModifiee = Oui;
    return lien;
}

void TLinkBook::EffacerLien(int index) {
    ListNom.Delete(index);
    ListUrl.Delete(index);
    ListDescription.Delete(index);
    ListeModifiee = Oui;
}

std::string TLinkBook::ModifierUrl(int index, std::string_view url) {
    ListeModifiee = Oui;
    std::string completed = VerifierUrl(BookTextFromUtf8(url));
    ListUrl.Put(index, completed);
    return completed;
}

ImportResult TLinkBook::AjouterNouveauxLiens(const std::vector<Lien>& liens) {
    std::unordered_set<std::string_view> known;
    const int before = ListUrl.Count();
    known.reserve(static_cast<std::size_t>(before));
    for (int i = 0; i < before; ++i) {
        known.insert(ListUrl.Get(i));
    }
    std::vector<const Lien*> toAdd;
    toAdd.reserve(liens.size());
    for (const Lien& lien : liens) {
        if (!known.contains(lien.Url)) {
            toAdd.push_back(&lien);
        }
    }
    const ImportResult result{static_cast<int>(toAdd.size()),
                              static_cast<int>(liens.size() - toAdd.size())};
    if (toAdd.empty()) {
        return result;
    }

    TStrings* const all[] = {&ListNom, &ListUrl, &ListDescription};
    TStringsUpdate nom(ListNom);
    TStringsUpdate url(ListUrl);
    TStringsUpdate description(ListDescription);
    const int counts[] = {ListNom.Count(), before, ListDescription.Count()};
    try {
        for (int i = 0; i < 3; ++i) {
            all[i]->Reserve(counts[i] + result.added);
        }
        for (const Lien* lien : toAdd) {
            ListNom.Add(lien->Nom);
            ListUrl.Add(lien->Url);
            ListDescription.Add(lien->Description);
        }
    } catch (...) {
        for (int i = 0; i < 3; ++i) {
            while (all[i]->Count() > counts[i]) {
                all[i]->Delete(all[i]->Count() - 1);
            }
        }
        throw;
    }
    ListeModifiee = Oui;
    return result;
}

std::string CheminFichierParDefaut() {
    return DefaultDataFolder() + PathDelim() + NomFichierDodev;
}
