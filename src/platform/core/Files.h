#pragma once
// File-system calls the program uses, on ANSI paths.
#include <string>

// True when a file (not a folder) exists at `path`.
bool FileExists(const std::string& path);

// Copies `from` to `to`; overwrites unless failIfExists. False on failure.
bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists);

// Renames `from` to `to` in the same file system; fails (false) when
// something already exists at `to`, which is never replaced.
bool MoveFileA(const std::string& from, const std::string& to);

// Everything up to and including the last folder separator (or "" if none).
std::string ExtractFilePath(const std::string& path);

// The folder separator of this system: '/' here, '\\' on Windows.
char PathDelim();
