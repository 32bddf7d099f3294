#pragma once
// The registry as the program uses it: one object per use, a root key, one
// open key at a time, text values. On Windows it is the registry itself;
// elsewhere the machine's registry is a REGEDIT4 file,
// $XDG_CONFIG_HOME/Zorlaque/Dodev_Kyo.reg.
//
// On Windows a key under HKEY_LOCAL_MACHINE that this user may not write (a
// standard user's lot) is kept as the same key under HKEY_CURRENT_USER: the
// first such open copies the machine key's values there, and from then on
// the user's copy is the one read and written.
#include "RegFile.h"
#include "WinTypes.h"

#include <memory>
#include <string>

class TRegistry {
public:
    TRegistry();
    ~TRegistry(); // closes the open key
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey = HKEY_CURRENT_USER;

    // Closes the key held before. With canCreate the key (and those above it)
    // is created when missing. Every open asks for full access. False when no
    // key could be opened.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();
    bool HasOpenKey() const;

    // "" when no key is open, the value is missing or its data is empty.
    // Throws ERegistryException "Invalid data type for '%s'" for a value that
    // is not text. A text ends at its first NUL.
    std::string ReadString(const std::string& name);
    // Throws ERegistryException "Failed to set data for '%s'".
    void WriteString(const std::string& name, const std::string& value);

private:
    struct OpenedKey;                // each system's own
    std::unique_ptr<OpenedKey> key_; // null when no key is open
};

// Removes what settings writes killed part-way left behind: the registry
// file's temporary files. Nothing on Windows, whose registry keeps itself.
void RemoveKilledRegistryWrites();

// What keeps the settings from being read, told once at start-up: every read
// then gives "", every write fails, and the file is left as it is.
struct RegistryProblem {
    enum class Kind { None, Unreadable, Unparsable };
    Kind kind = Kind::None;
    std::string file;    // the settings file, as the system names it
    RegParseProblem why; // for Unparsable
};
// Never a problem on Windows, whose registry is the system's.
RegistryProblem CheckRegistry();

// What names the settings store, for one running program per store: the
// registry file here, the machine's registry on Windows.
std::string RegistryIdentity();

#ifndef _WIN32
// Where the registry file lives.
std::string RegistryFilePath();
#else
// How a key under HKEY_LOCAL_MACHINE is opened with full access:
// RegCreateKeyExA with canCreate, else RegOpenKeyExA. Tests put a standard
// user's in its place, which Windows refuses with ERROR_ACCESS_DENIED: Wine
// runs every program as an administrator and checks no key's rights.
// Returns the one it replaces.
using MachineKeyOpener = LONG (*)(const std::string& path, bool canCreate, HKEY* opened);
MachineKeyOpener ReplaceMachineKeyOpener(MachineKeyOpener opener);
#endif
