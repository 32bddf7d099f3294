/*
 * Moves the settings between the program and one key under HKEY_LOCAL_MACHINE, and words the
 * French message for a registry that cannot be read. The start-up reads share one registry object,
 * opened and closed again for each value, while each write builds its own. LaRaison supplies the
 * detail only for a file that does not parse.
 */
#include "SettingsStore.h"

#include <string>

namespace {

std::string LaRaison(const RegParseProblem& why) {
    using Kind = RegParseProblem::Kind;
    // Left out of the Header and Utf16WithoutBom reasons, which concern the file as a whole.
    const std::string ligne = "\xE0 la ligne " + std::to_string(why.line) + ", ";
    switch (why.kind) {
    case Kind::Header:
        return "il ne commence ni par REGEDIT4 ni par "
               "Windows Registry Editor Version 5.00";
    case Kind::Utf16WithoutBom:
        return "il est en UTF-16 sans marque d'ordre des octets";
    case Kind::Section:
        return ligne + "le nom de cl\xE9 entre crochets est incorrect";
    case Kind::OutsideSection:
        return ligne + "une valeur avant toute cl\xE9";
    case Kind::Quoting:
        return ligne + "un texte entre guillemets est mal form\xE9";
    case Kind::Data:
        return ligne + "une valeur est incorrecte";
    case Kind::UnfinishedHex:
        // The literal is split because a hex escape swallows every hex digit after it: unsplit,
        // the "c" of "cimale" would join \xE9.
        return ligne + "une suite hexad\xE9"
                       "cimale n'est pas termin\xE9"
                       "e";
    case Kind::Line:
        return ligne + "une ligne qui n'est ni cl\xE9, ni valeur, ni commentaire";
    }
    return {};
}

} // namespace

StartupSettingsReader::StartupSettingsReader() {
    registry_.RootKey = HKEY_LOCAL_MACHINE;
    // Done in the constructor, so the clean-up comes before the first read.
    RemoveKilledRegistryWrites();
}

std::string StartupSettingsReader::ReadOnTop() {
    return Read(ValeurOnTop, true);
}

std::string StartupSettingsReader::ReadSauveToujours() {
    return Read(ValeurSauveToujours, true);
}

std::string StartupSettingsReader::ReadSauvegarde() {
    return Read(ValeurSauvegarde, false);
}

// The result of the open is not looked at: a key that did not open reads "".
std::string StartupSettingsReader::Read(const char* name, bool canCreate) {
    // With canCreate true, merely reading an option may make the key.
    registry_.OpenKey(CleDodevKyo, canCreate);
    std::string value = registry_.ReadString(name);
    registry_.CloseKey();
    return value;
}

void WriteOption(const char* name, bool on) {
    TRegistry registry;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    registry.OpenKey(CleDodevKyo, true);
    // OptionActive compares with exactly "1", so this text must match it.
    registry.WriteString(name, on ? "1" : "0");
}

// Without creation: when the key is missing the write fails with the
// registry's "Failed to set data" error.
void WriteSauvegarde(const std::string& path) {
    TRegistry registry;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    registry.OpenKey(CleDodevKyo, false);
    registry.WriteString(ValeurSauvegarde, path);
}

std::string ProblemeReglages() {
    const RegistryProblem problem = CheckRegistry();
    std::string raison;
    switch (problem.kind) {
    case RegistryProblem::Kind::None:
        // The empty text tells the caller there is nothing to show.
        return {};
    case RegistryProblem::Kind::Unreadable:
        raison = "il ne peut pas \xEAtre ouvert";
        break;
    case RegistryProblem::Kind::Unparsable:
        raison = LaRaison(problem.why);
        break;
    }
    // The break before "faut" keeps its "fa" out of the \xE9 escape.
    return "Le fichier de r\xE9glages " + problem.file + " ne peut pas \xEAtre lu : " + raison +
           ".\r\rIl ne sera pas modifi\xE9 : Dodev_Kyo garde ses r\xE9glages par d\xE9"
           "faut "
           "jusqu'\xE0 ce qu'il soit corrig\xE9 ou supprim\xE9.";
}
