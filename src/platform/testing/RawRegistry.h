#pragma once
// Windows only: the program's registry key seen through the plain registry
// API, never through TRegistry, so that a test can check one against the
// other.
#include "platform/core/WinTypes.h"

#include <optional>
#include <ostream>
#include <string>

struct RawValue {
    DWORD type = REG_NONE;
    std::string data; // as stored: a REG_SZ text with its NUL
    bool operator==(const RawValue&) const = default;
};

inline void PrintTo(const RawValue& value, std::ostream* out) {
    *out << "{type " << value.type << ", " << value.data.size() << " bytes \"" << value.data
         << "\"}";
}

class RawKey {
public:
    // A key below HKEY_LOCAL_MACHINE, or below another root.
    explicit RawKey(std::string path, HKEY root = HKEY_LOCAL_MACHINE)
        : path_(std::move(path)), root_(root) {}

    bool Exists() const;
    // Removes the key with everything below it; nothing when it is missing.
    void Remove() const;
    // Creates the key when missing, then stores the bytes as they are.
    void Set(const std::string& name, DWORD type, const std::string& data) const;
    void SetText(const std::string& name, const std::string& text) const {
        Set(name, REG_SZ, text + '\0');
    }
    std::optional<RawValue> Get(const std::string& name) const;
    // The value's text read by the wide API: what the registry holds, with
    // no code page between.
    std::optional<std::wstring> GetWide(const std::string& name) const;
    int ValueCount() const;

private:
    std::string path_;
    HKEY root_;
};
