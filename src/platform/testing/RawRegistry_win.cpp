/*
 * Reads and writes one registry key by direct API calls. Key opens it for a single operation and
 * closes it on return, so no handle outlives a call; Remove works by path instead. Only Set
 * creates the key. Readers answer a missing key or value with nothing or -1, while a failed write
 * or removal throws.
 */
#include "RawRegistry.h"

#include <stdexcept>

namespace {

// Closes the key on every way out.
class Key {
public:
    // Creating also opens a key that exists, with full access. Opening asks for reading only and
    // leaves a missing key missing.
    Key(HKEY root, const std::string& path, bool create) {
        const LONG result = create ? ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0,
                                                       KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                                   : ::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key_);
        if (result != ERROR_SUCCESS) {
            // Null marks the failure for callers of Get and keeps the destructor from closing
            // anything.
            key_ = nullptr;
        }
    }
    ~Key() {
        if (key_) {
            ::RegCloseKey(key_);
        }
    }
    // A copy would close the same handle twice.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

bool RawKey::Exists() const {
    // The temporary lives to the end of the expression, so the handle is compared before it is
    // closed. Any failure to open counts as not existing.
    return Key(root_, path_, false).Get() != nullptr;
}

void RawKey::Remove() const {
    const LONG result = ::RegDeleteTreeA(root_, path_.c_str());
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
        throw std::runtime_error("cannot remove the key");
    }
    // The result is ignored, as deleting the tree may already have taken the key itself.
    if (result == ERROR_SUCCESS) {
        ::RegDeleteKeyA(root_, path_.c_str());
    }
}

void RawKey::Set(const std::string& name, DWORD type, const std::string& data) const {
    const Key key(root_, path_, true);
    // Exactly data.size() bytes are stored, with no NUL added: SetText brings its own, so "abc"
    // takes 4.
    if (!key.Get() || ::RegSetValueExA(key.Get(), name.c_str(), 0, type,
                                       reinterpret_cast<const BYTE*>(data.data()),
                                       static_cast<DWORD>(data.size())) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot set " + name);
    }
}

std::optional<RawValue> RawKey::Get(const std::string& name) const {
    const Key key(root_, path_, false);
    DWORD size = 0;
    RawValue value;
    // Without a buffer the call only reports the type and the size to make room for.
    if (!key.Get() || ::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &value.type, nullptr,
                                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.data.resize(size);
    if (::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &value.type,
                           reinterpret_cast<BYTE*>(value.data.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call sets size to the bytes it really wrote, fewer if the value shrank in
    // between.
    value.data.resize(size);
    return value;
}

std::optional<std::wstring> RawKey::GetWide(const std::string& name) const {
    const Key key(root_, path_, false);
    const std::wstring wideName(name.begin(), name.end()); // value names here are ASCII
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!key.Get() || ::RegQueryValueExW(key.Get(), wideName.c_str(), nullptr, &type, nullptr,
                                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The size is in bytes: with 2-byte characters, "abc" and its NUL take 8 and give 4
    // characters. The NUL stays in the result.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (::RegQueryValueExW(key.Get(), wideName.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    text.resize(size / sizeof(wchar_t));
    return text;
}

int RawKey::ValueCount() const {
    const Key key(root_, path_, false);
    DWORD count = 0;
    if (!key.Get() ||
        ::RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        // Tells a key that cannot be read from one without values, which gives 0.
        return -1;
    }
    return static_cast<int>(count);
}
