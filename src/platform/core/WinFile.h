#pragma once
// Small helpers the Windows implementation files of this folder share. Not
// for use outside the platform layer.
#include "FileIdentity.h"
#include "WinTypes.h"

#include <string>

// Closes a handle on every way out.
class WinHandle {
public:
    WinHandle() = default;
    explicit WinHandle(HANDLE handle) : handle_(handle) {}
    ~WinHandle() { Close(); }
    WinHandle(WinHandle&& other) noexcept : handle_(other.handle_) {
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    WinHandle& operator=(WinHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.handle_;
            other.handle_ = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    WinHandle(const WinHandle&) = delete;
    WinHandle& operator=(const WinHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void Close() {
        if (Valid()) {
            ::CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// A path the ANSI functions can be given as it is: a NUL inside would cut it
// short and name another file.
inline bool UsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// The open file's stamp, without its content hash; unknown when the system
// does not tell.
FileIdentity StampOf(HANDLE file);

// Writes all of `size` bytes; false on failure.
bool WriteAll(HANDLE file, const char* data, std::size_t size);
