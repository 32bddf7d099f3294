#include "CliBook.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "settings/SettingsStore.h"

#include <filesystem>

std::string DataFilePath(const std::optional<std::string>& file, bool& fromSystem) {
    fromSystem = true;
    if (file) {
        return *file;
    }
    TRegistry registry;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    registry.OpenKey(CleDodevKyo, false);
    std::string stored = registry.ReadString(ValeurSauvegarde);
    if (!stored.empty() && IsPathOfThisSystem(stored)) {
        fromSystem = false;
        return stored;
    }
    return CheminFichierParDefaut();
}

void CliBook::Load(const std::string& path, WhenMissing whenMissing) {
    Book.FichierDodev = path;
    // Only nothing at all is missing: a link to nowhere (an unmounted disk)
    // is a file that cannot be read, never one to write over.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (whenMissing == WhenMissing::Fail) {
            throw EFOpenError(path);
        }
        // A file another writer makes meanwhile is not written over.
        Book.FichierConnu = {path, {}, true};
        return;
    }
    // Remembered as the window does: a file another program writes meanwhile
    // is not replaced, one read only in part is kept aside before a save.
    Book.ChargerFichier(path);
}
