#include "DataFileGuard.h"

#include "RunTimeValues.h"
#include "platform/core/Files.h"

EFichierModifie::EFichierModifie(const std::string& path)
    : EPlatformError("Le fichier " + path + " a \xE9t\xE9 modifi\xE9 par un autre programme.") {
}

void RetenirFichierLu(const std::string& path, const LoadedFile& loaded) {
    FichierConnu = {path, loaded.identity};
    if (!loaded.complete) {
        FichierNonLu = path;
    } else if (FichierNonLu == path) {
        FichierNonLu.clear();
    }
}

void VerifierFichierInchange() {
    if (FichierConnu.Chemin != FichierDodev || !FichierConnu.Identite.known) {
        return;
    }
    if (CompareWithDisk(FichierDodev, FichierConnu.Identite) == DiskState::Changed) {
        throw EFichierModifie(FichierDodev);
    }
}

void MettreDeCoteFichierNonLu() {
    if (FichierNonLu.empty() || FichierNonLu != FichierDodev) {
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
    FichierNonLu.clear();
}

void RetenirFichierEcrit(const FileIdentity& identity) {
    FichierConnu = {FichierDodev, identity};
    if (FichierNonLu == FichierDodev) {
        FichierNonLu.clear();
    }
}
