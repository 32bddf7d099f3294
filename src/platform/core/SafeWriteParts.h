#pragma once
// What the system files of the one write routine (SafeWrite_posix.cpp,
// SafeWrite_win.cpp) share. Not for use outside the platform layer.
#include "SafeWrite.h"

#include <string>
#include <string_view>

// Writes all of `bytes` to the open `file` (a descriptor, or a HANDLE on
// Windows); false on failure. Each system file has its own.
bool WriteToFile(std::intptr_t file, std::string_view bytes);

class FileSinkOwner {
public:
    FileSinkOwner(std::intptr_t file, bool hashing) : sink(file, hashing) {}
    void Flush() { sink.Flush(); }
    std::uint64_t Hash() const { return sink.hasher_.Digest(); }
    FileSink sink;
};

// ".<target name>.<pid>.<16 hex digits>.tmp": hidden off Windows, and
// carrying the writer's process id so that a later start can tell a dead
// writer's file from a live one's. A new name at each call.
std::string TemporaryName(std::string_view targetName, long pid);
