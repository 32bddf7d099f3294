#pragma once
// The three settings of the program in its registry key, read and written in
// the exact sequence the program needs: each access opens the key, reads or
// writes one value and closes it.
#include "platform/core/TRegistry.h"

#include <string>

inline constexpr const char* CleDodevKyo = "SOFTWARE\\Zorlaque\\Dodev_Kyo";
inline constexpr const char* ValeurOnTop = "OnTop";
inline constexpr const char* ValeurSauveToujours = "SauveToujours";
inline constexpr const char* ValeurSauvegarde = "sauvegarde";

// An option is on only when its text is exactly "1".
inline bool OptionActive(const std::string& value) {
    return value == "1";
}

// Start-up's one access object for its three reads.
class StartupSettingsReader {
public:
    // Also removes the temporary files of settings writes killed part-way.
    StartupSettingsReader();
    std::string ReadOnTop();         // open with creation, read, close
    std::string ReadSauveToujours(); // open with creation, read, close
    std::string ReadSauvegarde();    // open without creation, read, close

private:
    std::string Read(const char* name, bool canCreate);
    TRegistry registry_;
};

// What the window tells the user once at start-up when the settings cannot
// be read (a settings file it cannot parse or open): a French text, in
// Windows-1252; "" when all is well. Such a file is never written over.
std::string ProblemeReglages();

// A check box's write: new object, open with creation, "1" or "0", free.
void WriteOption(const char* name, bool on);

// The folder dialog's write: new object, open without creation, free.
void WriteSauvegarde(const std::string& path);
