#include "DataFileGuard.h"

#include "platform/core/Files.h"

EFichierModifie::EFichierModifie(const std::string& path)
    : EPlatformError("Le fichier " + path + " a \xE9t\xE9 modifi\xE9 par un autre programme.") {
}

void RetenirFichierLu(TRunTimeValues& values, const std::string& path, const LoadedFile& loaded) {
    values.FichierConnu = {path, loaded.identity};
    if (!loaded.complete) {
        values.FichierNonLu = path;
    } else if (values.FichierNonLu == path) {
        values.FichierNonLu.clear();
    }
}

void VerifierFichierInchange(const TRunTimeValues& values) {
    const EtatFichier& connu = values.FichierConnu;
    if (connu.Chemin != values.FichierDodev || !connu.Identite.known) {
        return;
    }
    if (CompareWithDisk(values.FichierDodev, connu.Identite) == DiskState::Changed) {
        throw EFichierModifie(values.FichierDodev);
    }
}

void MettreDeCoteFichierNonLu(TRunTimeValues& values) {
    const std::string& FichierDodev = values.FichierDodev;
    if (values.FichierNonLu.empty() || values.FichierNonLu != FichierDodev) {
        return;
    }
    // Through a link, the file itself moves; the link stays.
    std::string fichier = FollowSymlinks(FichierDodev);
    if (fichier.empty()) {
        fichier = FichierDodev;
    }
    // Nothing there yet (a drive not mounted): the guard holds until a save
    // has written the file.
    if (!FileExists(fichier)) {
        return;
    }
    const std::string base = fichier + ".nonlu";
    bool moved = MoveFileA(fichier, base);
    for (int n = 1; !moved && n < 1000; ++n) {
        moved = MoveFileA(fichier, base + "." + std::to_string(n));
    }
    if (!moved) {
        throw EFCreateError(FichierDodev);
    }
    values.FichierNonLu.clear();
}

void RetenirFichierEcrit(TRunTimeValues& values, const FileIdentity& identity) {
    values.FichierConnu = {values.FichierDodev, identity};
    if (values.FichierNonLu == values.FichierDodev) {
        values.FichierNonLu.clear();
    }
}
