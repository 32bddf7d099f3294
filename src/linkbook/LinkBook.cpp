#include "LinkBook.h"

#include "DataFileGuard.h"
#include "RunTimeValues.h"
#include "common/MakerAddresses.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Folders.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/Services.h"

#include <string>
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

// Writes ListTemp to FichierDodev and remembers the file written.
void EcrireListTemp(LinkLists& lists) {
    RetenirFichierEcrit(lists.ListTemp.SaveToFile(FichierDodev, AvecSauvegarde));
}

// Writes to FichierDodev the text ListTemp holds once filled from the three
// lists, name, URL and description of each link in turn, straight from the
// lists: a million links are not copied once more before they are written.
void EcrireListes(const LinkLists& lists) {
    const TStrings& noms = lists.ListNom;
    const TStrings& urls = lists.ListUrl;
    const TStrings& descriptions = lists.ListDescription;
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
    RetenirFichierEcrit(ReplaceFileContents(FichierDodev, produce, AvecSauvegarde));
}

// Fills the three lists from the staging list, three lines a link.
void Remplir(LinkLists& lists) {
    const TStringList& lines = lists.ListTemp;
    const int count = lines.Count();
    const int links = count / 3 + (count % 3 != 0 ? 1 : 0);

    TStringsUpdate nom(lists.ListNom);
    TStringsUpdate url(lists.ListUrl);
    TStringsUpdate description(lists.ListDescription);
    for (TStrings* list : {&lists.ListNom, &lists.ListUrl, &lists.ListDescription}) {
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
        add(lists.ListNom, i);
        add(lists.ListUrl, i + 1);
        add(lists.ListDescription, i + 2);
    }
}

} // namespace

void RemplirListes(LinkLists& lists) {
    Remplir(lists);
}

void SauverListes(LinkLists& lists, bool remplacerFichierModifie) {
    if (!remplacerFichierModifie) {
        VerifierFichierInchange();
    }
    lists.ListTemp.Clear();
    MettreDeCoteFichierNonLu();

    EcrireListes(lists);
    if (lists.ListNom.Count() > 0) {
        Services().MessageBeep(0); // an empty book is saved without a beep
    }
    ListeModifiee.clear();
    Services().Sleep(PauseApresSauvegarde);
}

void CreerFichierDefaut(LinkLists& lists) {
    lists.ListTemp.Clear();
    lists.ListTemp.Add("Zorlaque");
    lists.ListTemp.Add(DefaultEntryUrl);
    lists.ListTemp.Add(DescriptionDefaut);
    EcrireListTemp(lists);
    RemplirListes(lists);
    lists.ListTemp.Clear();
}

void ChargerFichierDemarrage(LinkLists& lists) {
    RemoveDeadWritersTemporaries(FichierDodev);
    // A link to a drive that is not mounted is a file we cannot read, not a
    // missing one: writing the default link through it would replace the
    // book on that drive.
    if (IsDanglingLink(FichierDodev)) {
        FichierNonLu = FichierDodev;
        throw EFOpenError(FichierDodev);
    }
    if (!FileExists(FichierDodev)) {
        CreerFichierDefaut(lists);
        return;
    }
    LoadedFile loaded;
    try {
        loaded = lists.ListTemp.LoadFromFile(FichierDodev);
    } catch (const EFOpenError&) {
        FichierNonLu = FichierDodev;
        throw;
    }
    RetenirFichierLu(FichierDodev, loaded);
    RemplirListes(lists);
    lists.ListTemp.Clear();
}

std::string CheminFichierParDefaut() {
    return DefaultDataFolder() + PathDelim() + NomFichierDodev;
}
