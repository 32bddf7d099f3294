#pragma once
// File-system calls the program uses, on ANSI paths.
#include "FileIdentity.h"
#include "LargeMemory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// True when a file (not a folder) exists at `path`.
bool FileExists(const std::string& path);

// True when anything (a file, a folder, a link) is at `path`.
bool PathExists(const std::string& path);

// Copies `from` to `to`; overwrites unless failIfExists. False on failure.
bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists);

// Removes the file at `path`; false when it cannot.
bool DeleteFileA(const std::string& path);

// Renames `from` to `to` in the same file system; fails (false) when
// something already exists at `to`, which is never replaced.
bool MoveFileA(const std::string& from, const std::string& to);

// Everything up to and including the last folder separator (or "" if none):
// '/' off Windows; on Windows '\\' or the ':' after a drive.
std::string ExtractFilePath(const std::string& path);

// The folder separator of this system: '/', or '\\' on Windows.
char PathDelim();

// True for an absolute path of this system; false for a relative path, an
// empty one, or one of another system. On Windows: "X:\\..." or
// "\\\\server\\share\\..."; elsewhere a path from '/'.
bool IsPathOfThisSystem(const std::string& path);

// The path a file is finally written at: symbolic links at the end of `path`
// are followed, also when what they point to does not exist; `path` itself
// when it is no link (always on Windows, whose links the program does not
// follow). Empty when the links loop.
std::string FollowSymlinks(const std::string& path);

// True for a symbolic link whose target cannot be reached (a drive that is
// not mounted): neither a missing file nor one that can be read. Never on
// Windows.
bool IsDanglingLink(const std::string& path);

// A whole file in one buffer, with its identity as it was read.
struct WholeFile {
    LargeBytes data;
    std::size_t size = 0;
    FileIdentity identity; // its content hash is the caller's to take
    std::string_view View() const { return {data.get(), size}; }
};

// Reads the file at `path` (links followed) for reading only, letting
// others read it meanwhile but not write it. The identity's content hash is
// left to the caller (ContentHash of View()), who may take it while doing
// other work. Throws EFOpenError when it is missing, not a file, or cannot
// be read.
WholeFile ReadWholeFile(const std::string& path);

// The beginning of a file, for a glance at it before it is read whole.
struct FileHead {
    std::string bytes;     // at most the bytes asked for
    std::uint64_t size = 0; // the whole file's, when the glance was taken
};

// The first `wanted` bytes of the file at `path` (links followed), when it
// holds at least `smallest` bytes. Writers are not kept out: what it shows
// may be gone by the time the file is read. False, nothing read, for a
// smaller file, or when there is no file there or it cannot be read.
bool ReadFileHead(const std::string& path, std::size_t wanted, std::uint64_t smallest,
                  FileHead& head);

enum class DiskState { Missing, Unchanged, Changed };

// The file now at `path` (links followed) against `remembered`: an equal
// stamp means unchanged; otherwise its content decides, so a file only
// touched, or rewritten with the same bytes, is unchanged. A file that
// cannot be read counts as changed; something that is no file (a folder) as
// missing.
DiskState CompareWithDisk(const std::string& path, const FileIdentity& remembered);
