#include "SettingsStore.h"

StartupSettingsReader::StartupSettingsReader() {
    registry_.RootKey = HKEY_LOCAL_MACHINE;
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
    registry_.OpenKey(CleDodevKyo, canCreate);
    std::string value = registry_.ReadString(name);
    registry_.CloseKey();
    return value;
}

void WriteOption(const char* name, bool on) {
    TRegistry registry;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    registry.OpenKey(CleDodevKyo, true);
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
