/*
 * Holds the run's texts and the known data file as globals; the reset empties them, Absent
 * becoming false.
 */
#include "RunTimeValues.h"

std::string FichierDodev;
std::string ListeModifiee;
std::string SauvegardeAuto;
std::string VersionTexte;
std::string FichierNonLu;
EtatFichier FichierConnu;

void ResetRunTimeValues() {
    FichierDodev.clear();
    ListeModifiee.clear();
    SauvegardeAuto.clear();
    VersionTexte.clear();
    FichierNonLu.clear();
    FichierConnu = {};
}
