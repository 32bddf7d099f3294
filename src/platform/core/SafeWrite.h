#pragma once
// The one way the program writes a file it owns (the data file, the settings
// file): the new bytes go to a temporary file beside the target, are flushed
// to disk and renamed over the target, so a reader or a crash sees the old
// file or the new one, never a mix. Off Windows, symbolic links are followed
// (the link stays a link), and the target's mode, and its owner and group
// where the writer may set them, are kept. On Windows the temporary file is
// written with no sharing and ReplaceFileA puts it in the target's place,
// which keeps the target's attributes and security.
#include "FileIdentity.h"
#include "LargeMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Where a producer streams the new content: one large buffer, written out
// when full. Throws EWriteError when the system refuses the bytes.
class FileSink {
public:
    void Write(std::string_view bytes) {
        if (bytes.size() <= capacity_ - used_) {
            if (!bytes.empty()) { // an empty view may point nowhere
                std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
                used_ += bytes.size();
            }
            return;
        }
        WriteLarge(bytes);
    }

private:
    friend class FileSinkOwner; // opens, flushes and closes it
    // `file` is a descriptor, or a HANDLE on Windows.
    FileSink(std::intptr_t file, bool hashing);
    void WriteLarge(std::string_view bytes);
    void Flush();
    void Out(std::string_view bytes);

    std::intptr_t file_;
    LargeBytes buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool hashing_;
    ContentHasher hasher_;
};

struct ReplaceOptions {
    // Keep the replaced file as `<target>.bak` (the data file only).
    bool keepBackup = false;
    // Where a backup that cannot be made (a folder of that name, no right to
    // replace the old one) is told, "Cannot create file <backup>": the write
    // then goes on without it. Without a place, such a backup stops the write
    // with that error, the old file untouched.
    std::string* backupFailure = nullptr;
    // False when nobody will compare the new file with the disk (a command
    // that ends with its save): its content hash is not taken, and the
    // identity returned is not known.
    bool hashContent = true;
};

// Replaces the content of `path` with what `produce` writes, and returns the
// identity of the new file. Throws EFCreateError "Cannot create file %s" when
// the file cannot be created or is read-only (the old file untouched), and
// EWriteError "Stream write error" when writing stops part-way (the old file
// still whole); an exception from `produce` also leaves the old file whole.
FileIdentity ReplaceFileContents(const std::string& path,
                                 const std::function<void(FileSink&)>& produce,
                                 const ReplaceOptions& options = {});

// The backup a save with keepBackup makes of `path`.
std::string BackupPathOf(const std::string& path);

// Removes the temporary files a killed writer left beside `path` (and beside
// its backup): only names made by ReplaceFileContents, only when the process
// that made them is gone. Returns how many were removed.
int RemoveDeadWritersTemporaries(const std::string& path);

// True when `name` (no folder) is one of the temporary names a writer of
// `targetName` makes; gives the writer's process id.
bool IsWriterTemporaryName(std::string_view name, std::string_view targetName, long& pid);
