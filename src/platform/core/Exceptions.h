#pragma once
// The platform's failures. Messages are Windows-1252 texts, shown as they are
// by the default error box.
#include <stdexcept>
#include <string>

class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data file could not be created or emptied for writing.
class EFCreateError : public EPlatformError {
public:
    explicit EFCreateError(const std::string& path)
        : EPlatformError("Cannot create file " + path) {}
};

// The data file could not be opened for reading.
class EFOpenError : public EPlatformError {
public:
    explicit EFOpenError(const std::string& path) : EPlatformError("Cannot open file " + path) {}
};

// A write stopped part-way.
class EWriteError : public EPlatformError {
public:
    EWriteError() : EPlatformError("Stream write error") {}
};

// A settings value could not be read or written.
class ERegistryException : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// The message the default error box shows: a full stop is added when the last
// character sorts after the full stop (so "...'OnTop'" keeps its quote last).
std::string ErrorBoxText(const std::string& message);
