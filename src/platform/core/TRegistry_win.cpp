#include "TRegistry.h"

#include "Exceptions.h"
#include "RegistryKeyPath.h"

#include <climits>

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

} // namespace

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
    const LONG result =
        canCreate ? ::RegCreateKeyExA(RootKey, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &opened, nullptr)
                  : ::RegOpenKeyExA(RootKey, path->c_str(), 0, KEY_ALL_ACCESS, &opened);
    if (result != ERROR_SUCCESS) {
        return false;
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
