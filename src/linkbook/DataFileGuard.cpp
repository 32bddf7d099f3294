#include "DataFileGuard.h"

#include "platform/core/Files.h"

#include <string>

namespace {

std::string Nombre(int n, const char* un, const char* plusieurs) {
    return std::to_string(n) + " " + (n > 1 ? plusieurs : un);
}

// The file a move or a copy aside works on: through a link, the file itself.
std::string FichierReel(const std::string& path) {
    const std::string fichier = FollowSymlinks(path);
    return fichier.empty() ? path : fichier;
}

std::string NomDeCote(const std::string& fichier, int n) {
    std::string nom = fichier + ".nonlu";
    if (n != 0) {
        nom += '.';
        nom += std::to_string(n);
    }
    return nom;
}

constexpr int NomsDeCote = 1000;

bool CopieGardee(const TRunTimeValues& values) {
    return !values.CopieFichierNonLu.empty() && FileExists(values.CopieFichierNonLu);
}

} // namespace

EFichierModifie::EFichierModifie(const std::string& path)
    : EPlatformError("Le fichier " + path + " a \xE9t\xE9 modifi\xE9 par un autre programme.") {
}

EFichierNonLu::EFichierNonLu(const std::string& path, LectureIncomplete raison)
    : EFichierModifie(Texte{
          raison == LectureIncomplete::Echec
              ? "Le fichier " + path +
                    " n'a pas pu \xEAtre lu : les liens qu'il contient ne sont pas dans votre "
                    "liste."
              : "Le fichier " + path +
                    " n'a pas \xE9t\xE9 lu en entier : les liens qu'il contient ne sont pas "
                    "tous dans votre liste."}) {
}

EFichierOccupe::EFichierOccupe(const std::string& path)
    : EPlatformError("Le fichier " + path +
                     " est en cours d'\xE9"
                     "criture par un autre programme.") {
}

EFichierIlisible::EFichierIlisible(const std::string& path, const std::string& pourquoi)
    : EPlatformError("Le fichier " + path + " n'a pas pu \xEAtre lu : " + pourquoi + ".") {
}

void RetenirFichierLu(TRunTimeValues& values, const std::string& path, const LoadedFile& loaded,
                      bool approche) {
    values.FichierConnu = {path, loaded.identity};
    if (!loaded.complete || approche) {
        values.FichierNonLu = path;
        values.RaisonNonLu =
            !loaded.complete ? LectureIncomplete::ArretAuNul : LectureIncomplete::Utf8Approche;
        values.CopieFichierNonLu.clear();
    } else if (values.FichierNonLu == path) {
        values.FichierNonLu.clear();
        values.CopieFichierNonLu.clear();
    }
}

void MarquerNonLu(TRunTimeValues& values, const std::string& path) {
    values.FichierNonLu = path;
    values.RaisonNonLu = LectureIncomplete::Echec;
    values.CopieFichierNonLu.clear();
    if (values.FichierConnu.Chemin == path) {
        values.FichierConnu = {};
    }
}

void GarderCopieComplete(TRunTimeValues& values) {
    const EtatFichier& lu = values.FichierConnu;
    if (values.FichierNonLu.empty() || lu.Chemin != values.FichierNonLu || !lu.Identite.known) {
        return;
    }
    const std::string fichier = FichierReel(values.FichierNonLu);
    for (int n = 0; n < NomsDeCote; ++n) {
        const std::string copie = NomDeCote(fichier, n);
        if (FileExists(copie)) {
            // An earlier start kept this very file: it is not copied twice.
            if (CompareWithDisk(copie, lu.Identite) == DiskState::Unchanged) {
                values.CopieFichierNonLu = copie;
                return;
            }
            continue;
        }
        if (PathExists(copie)) {
            continue; // a folder, a link: not ours to replace
        }
        if (!CopyFileA(fichier, copie, true)) {
            // No room, no right: what a copy cut short left goes (nothing was
            // there a moment ago), and the save will ask first.
            DeleteFileA(copie);
            return;
        }
        // The file may have changed since it was read: only a copy of what
        // was read is the whole file the user is told of.
        if (CompareWithDisk(copie, lu.Identite) != DiskState::Unchanged) {
            DeleteFileA(copie);
            return;
        }
        values.CopieFichierNonLu = copie;
        return;
    }
}

void VerifierFichierLu(const TRunTimeValues& values) {
    // Gone meanwhile (or a drive not mounted): nothing left to lose there.
    if (!values.FichierNonLu.empty() && values.FichierNonLu == values.FichierDodev &&
        !CopieGardee(values) && FileExists(FichierReel(values.FichierDodev))) {
        throw EFichierNonLu(values.FichierDodev, values.RaisonNonLu);
    }
}

void VerifierFichierInchange(const TRunTimeValues& values) {
    const EtatFichier& connu = values.FichierConnu;
    if (connu.Chemin != values.FichierDodev || (!connu.Identite.known && !connu.Absent)) {
        return;
    }
    if (CompareWithDisk(values.FichierDodev, connu.Identite) == DiskState::Changed) {
        throw EFichierModifie(values.FichierDodev);
    }
}

bool MettreDeCoteFichierNonLu(TRunTimeValues& values) {
    const std::string& FichierDodev = values.FichierDodev;
    if (values.FichierNonLu.empty() || values.FichierNonLu != FichierDodev) {
        return true;
    }
    // Kept aside when it was read, and still the file on disk: the save
    // replaces it without making it the backup.
    if (CopieGardee(values) && values.FichierConnu.Chemin == FichierDodev &&
        CompareWithDisk(FichierDodev, values.FichierConnu.Identite) == DiskState::Unchanged) {
        return false;
    }
    // Through a link, the file itself moves; the link stays.
    const std::string fichier = FichierReel(FichierDodev);
    // Nothing there yet (a drive not mounted): the guard holds until a save
    // has written the file.
    if (!FileExists(fichier)) {
        return true;
    }
    bool moved = false;
    for (int n = 0; !moved && n < NomsDeCote; ++n) {
        moved = MoveFileA(fichier, NomDeCote(fichier, n));
    }
    if (!moved) {
        throw EFCreateError(FichierDodev);
    }
    values.FichierNonLu.clear();
    values.CopieFichierNonLu.clear();
    return true;
}

void RetenirFichierEcrit(TRunTimeValues& values, const FileIdentity& identity) {
    values.FichierConnu = {values.FichierDodev, identity};
    if (values.FichierNonLu == values.FichierDodev) {
        values.FichierNonLu.clear();
        values.CopieFichierNonLu.clear();
    }
}

std::string ConstatLectureIncomplete(const TRunTimeValues& values) {
    if (values.FichierNonLu.empty() || values.FichierNonLu != values.FichierDodev) {
        return {};
    }
    const std::string lus = Nombre(values.LiensLus, "lien lu", "liens lus");
    switch (values.RaisonNonLu) {
    case LectureIncomplete::Echec:
        return {};
    case LectureIncomplete::ArretAuNul:
        return "Le fichier " + values.FichierDodev + " n'a \xE9t\xE9 lu qu'en partie : " + lus +
               ".";
    case LectureIncomplete::Utf8Approche:
        return "Le fichier " + values.FichierDodev +
               " est en UTF-8 et certains de ses caract\xE8res n'existent pas ici : ils ont "
               "\xE9t\xE9 remplac\xE9s (" +
               lus + ").";
    }
    return {};
}

std::string AvisLectureIncomplete(const TRunTimeValues& values) {
    std::string avis = ConstatLectureIncomplete(values);
    if (avis.empty()) {
        return avis;
    }
    if (CopieGardee(values)) {
        avis += " Le fichier complet est gard\xE9 dans " + values.CopieFichierNonLu + ".";
    } else {
        avis += " Le fichier complet reste tel quel dans " + values.FichierDodev +
                " : il ne sera pas remplac\xE9 sans votre accord.";
    }
    return avis;
}
