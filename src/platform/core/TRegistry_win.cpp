#include "TRegistry.h"

#include "Exceptions.h"
#include "RegistryKeyPath.h"

#include <climits>
#include <utility>

struct TRegistry::OpenedKey {
    HKEY handle;
    explicit OpenedKey(HKEY opened) : handle(opened) {}
    ~OpenedKey() { ::RegCloseKey(handle); }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
};

namespace {

// A value name the ANSI functions can be given as it is: a NUL inside would
// name another value.
bool UsableName(const std::string& name) {
    return name.find('\0') == std::string::npos;
}

// Every open asks for full access, reads included.
LONG OpenFully(HKEY root, const std::string& path, bool canCreate, HKEY* opened,
               DWORD* disposition = nullptr) {
    return canCreate ? ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, opened, disposition)
                     : ::RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, opened);
}

LONG OpenMachineKey(const std::string& path, bool canCreate, HKEY* opened) {
    return OpenFully(HKEY_LOCAL_MACHINE, path, canCreate, opened);
}

MachineKeyOpener machineKeyOpener = OpenMachineKey;

class Handle {
public:
    Handle() = default;
    ~Handle() {
        if (key) {
            ::RegCloseKey(key);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HKEY Release() { return std::exchange(key, nullptr); }
    HKEY key = nullptr;
};

// The values of one key into another, as they are stored.
void CopyValues(HKEY from, HKEY to) {
    DWORD count = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (::RegQueryInfoKeyA(from, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return;
    }
    std::string name(longestName + 1, '\0');
    std::string data(longestData, '\0');
    for (DWORD i = 0; i < count; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        if (::RegEnumValueA(from, i, name.data(), &nameSize, nullptr, &type,
                            reinterpret_cast<BYTE*>(data.data()), &dataSize) == ERROR_SUCCESS) {
            ::RegSetValueExA(to, std::string(name.data(), nameSize).c_str(), 0, type,
                             reinterpret_cast<const BYTE*>(data.data()), dataSize);
        }
    }
}

// The user's copy of a machine key this user may not write: opened when it
// exists; else made, with the machine key's values when that key can be
// read, or empty when canCreate allows a new key. Null when there is none.
HKEY UserCopy(const std::string& path, bool canCreate, bool machineKeyMissing) {
    Handle user;
    if (OpenFully(HKEY_CURRENT_USER, path, false, &user.key) == ERROR_SUCCESS) {
        return user.Release();
    }
    Handle machine;
    const bool readable =
        !machineKeyMissing && ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ,
                                              &machine.key) == ERROR_SUCCESS;
    if (!readable && !canCreate) {
        return nullptr;
    }
    DWORD disposition = 0;
    if (OpenFully(HKEY_CURRENT_USER, path, true, &user.key, &disposition) != ERROR_SUCCESS) {
        return nullptr;
    }
    // Another start may have made it meanwhile: its values stand.
    if (readable && disposition == REG_CREATED_NEW_KEY) {
        CopyValues(machine.key, user.key);
    }
    return user.Release();
}

} // namespace

MachineKeyOpener ReplaceMachineKeyOpener(MachineKeyOpener opener) {
    return std::exchange(machineKeyOpener, opener ? opener : OpenMachineKey);
}

void RemoveKilledRegistryWrites() {
}

RegistryProblem CheckRegistry() {
    return {};
}

std::string RegistryIdentity() {
    return "HKEY_LOCAL_MACHINE";
}

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() {
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    CloseKey();
    const auto path = NormalKeyPath(key);
    if (!path) {
        return false;
    }
    HKEY opened = nullptr;
    if (RootKey != HKEY_LOCAL_MACHINE) {
        if (OpenFully(RootKey, *path, canCreate, &opened) != ERROR_SUCCESS) {
            return false;
        }
    } else {
        const LONG result = machineKeyOpener(*path, canCreate, &opened);
        if (result == ERROR_ACCESS_DENIED) {
            opened = UserCopy(*path, canCreate, false);
        } else if (result == ERROR_FILE_NOT_FOUND) {
            // No machine key: a user who could not make it has a copy.
            opened = UserCopy(*path, false, true);
        } else if (result != ERROR_SUCCESS) {
            opened = nullptr;
        }
        if (!opened) {
            return false;
        }
    }
    key_ = std::make_unique<OpenedKey>(opened);
    return true;
}

void TRegistry::CloseKey() {
    key_.reset();
}

bool TRegistry::HasOpenKey() const {
    return key_ != nullptr;
}

std::string TRegistry::ReadString(const std::string& name) {
    if (!key_ || !UsableName(name)) {
        return {};
    }
    std::string data;
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG result = ::RegQueryValueExA(key_->handle, name.c_str(), nullptr, &type, nullptr, &size);
    // The value may grow between asking its size and reading it.
    while (result == ERROR_SUCCESS && size > 0) {
        data.resize(size);
        result = ::RegQueryValueExA(key_->handle, name.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_SUCCESS) {
            data.resize(size);
            break;
        }
        if (result != ERROR_MORE_DATA) {
            return {};
        }
    }
    if (result != ERROR_SUCCESS || data.empty()) {
        return {};
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw ERegistryException("Invalid data type for '" + name + "'");
    }
    return data.substr(0, data.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The text goes with its terminating NUL.
    const bool written = key_ && UsableName(name) &&
                         value.size() < static_cast<std::size_t>(UINT_MAX) &&
                         ::RegSetValueExA(key_->handle, name.c_str(), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    if (!written) {
        throw ERegistryException("Failed to set data for '" + name + "'");
    }
}
