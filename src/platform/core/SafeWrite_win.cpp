#include "SafeWriteParts.h"

#include "Exceptions.h"
#include "WinFile.h"

bool WriteToFile(std::intptr_t file, std::string_view bytes) {
    return WriteAll(reinterpret_cast<HANDLE>(file), bytes.data(), bytes.size());
}

namespace {

// Where the file name begins. Windows takes '/' as a folder separator as
// well as '\', and the temporary file must go in the target's own folder,
// on its volume, whichever was used.
std::size_t NameStart(const std::string& path) {
    const auto end = path.find_last_of("\\/:");
    return end == std::string::npos ? 0 : end + 1;
}

std::string TemporaryPath(const std::string& target) {
    const std::size_t at = NameStart(target);
    return target.substr(0, at) +
           TemporaryName(target.substr(at), static_cast<long>(::GetCurrentProcessId()));
}

struct Temporary {
    WinHandle file;
    std::string path;
};

// A new temporary file beside `target`, opened for reading and writing and
// shared with nobody, as the data file is opened for a write.
Temporary CreateTemporaryBeside(const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = TemporaryPath(target);
        WinHandle file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Valid()) {
            return {std::move(file), std::move(path)};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    return {};
}

// Removes the temporary file on every way out but success.
class TemporaryGuard {
public:
    explicit TemporaryGuard(Temporary& temporary) : temporary_(temporary) {}
    ~TemporaryGuard() {
        if (armed_) {
            temporary_.file.Close();
            ::DeleteFileA(temporary_.path.c_str());
        }
    }
    TemporaryGuard(const TemporaryGuard&) = delete;
    TemporaryGuard& operator=(const TemporaryGuard&) = delete;
    void Disarm() { armed_ = false; }

private:
    Temporary& temporary_;
    bool armed_ = true;
};

// The attributes a user gives a file in its properties, which the new file
// takes over from the one it replaces.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The attributes of the file at `target`, 0 when there is none; throws
// EFCreateError when it is one that must not be replaced: a folder, a
// read-only file, or a file another program has open (the write shares the
// file with nobody).
DWORD ExistingFileToReplace(const std::string& target, const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return 0; // a missing folder fails at the temporary file
        }
        throw EFCreateError(path);
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        throw EFCreateError(path);
    }
    const WinHandle probe(
        ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!probe.Valid() || ::GetFileType(probe.Get()) != FILE_TYPE_DISK) {
        throw EFCreateError(path);
    }
    return attributes | FILE_ATTRIBUTE_NORMAL; // never 0
}

// True when `backup` names something ReplaceFileA cannot put the old file
// at: a folder, or a file that may not be replaced.
bool BackupCannotBeReplaced(const std::string& backup) {
    const DWORD attributes = ::GetFileAttributesA(backup.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
}

// Puts the written temporary file in the target's place, the replaced file
// becoming `backup` when one is named (an older backup is replaced). A backup
// that cannot be made is told in `backupFailure`, or stops the write when
// there is no such place.
void PutInPlace(const std::string& temporary, const std::string& target, bool exists,
                std::string backup, const std::string& path, std::string* backupFailure) {
    if (!exists) {
        if (!::MoveFileExA(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            throw EFCreateError(path);
        }
        return;
    }
    bool backupFailed = false;
    if (!backup.empty() && BackupCannotBeReplaced(backup)) {
        backupFailed = true;
        backup.clear();
    }
    if (backupFailed && !backupFailure) {
        throw EFCreateError(BackupPathOf(path));
    }
    bool replaced = ::ReplaceFileA(target.c_str(), temporary.c_str(),
                                   backup.empty() ? nullptr : backup.c_str(), 0, nullptr, nullptr);
    if (!replaced && ::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && !backup.empty()) {
        // The old file already went to the backup name and the new one could
        // not follow: the old file goes back.
        ::MoveFileExA(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        throw EFCreateError(path);
    }
    if (!replaced && !backup.empty() && backupFailure) {
        // Both files kept their names: the backup may be what failed, and
        // the book itself still goes to disk without it.
        replaced = ::ReplaceFileA(target.c_str(), temporary.c_str(), nullptr, 0, nullptr, nullptr);
        backupFailed = replaced;
    }
    if (!replaced) {
        throw EFCreateError(path);
    }
    if (backupFailed) {
        *backupFailure = EFCreateError(BackupPathOf(path)).what();
    }
}

bool ProcessAlive(long pid) {
    const WinHandle process(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
    if (!process.Valid()) {
        return ::GetLastError() != ERROR_INVALID_PARAMETER; // refused: it exists
    }
    DWORD code = 0;
    return !::GetExitCodeProcess(process.Get(), &code) || code == STILL_ACTIVE;
}

} // namespace

std::string BackupPathOf(const std::string& path) {
    return path + ".bak";
}

FileIdentity ReplaceFileContents(const std::string& path,
                                 const std::function<void(FileSink&)>& produce,
                                 const ReplaceOptions& options) {
    if (!UsablePath(path)) {
        throw EFCreateError(path);
    }
    const std::string& target = path;
    const DWORD oldAttributes = ExistingFileToReplace(target, path);
    const bool exists = oldAttributes != 0;
    Temporary temporary = CreateTemporaryBeside(target);
    if (!temporary.file.Valid()) {
        throw EFCreateError(path);
    }
    TemporaryGuard guard(temporary);

    FileSinkOwner owner(reinterpret_cast<std::intptr_t>(temporary.file.Get()),
                        options.hashContent);
    produce(owner.sink);
    owner.Flush();
    if (!::FlushFileBuffers(temporary.file.Get())) {
        throw EWriteError();
    }
    temporary.file.Close(); // the replacement must not be held open
    if (exists && (oldAttributes & KeptAttributes) != 0) {
        ::SetFileAttributesA(temporary.path.c_str(), oldAttributes & KeptAttributes);
    }
    PutInPlace(temporary.path, target, exists, options.keepBackup ? BackupPathOf(path) : "", path,
               options.backupFailure);
    guard.Disarm();

    FileIdentity identity;
    const WinHandle written(::CreateFileA(target.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
    if (written.Valid()) {
        identity = StampOf(written.Get());
        identity.contentHash = owner.Hash();
        identity.known = options.hashContent;
    }
    return identity;
}

int RemoveDeadWritersTemporaries(const std::string& path) {
    if (!UsablePath(path)) {
        return 0;
    }
    const std::size_t at = NameStart(path);
    const std::string folder = path.substr(0, at);
    const std::string name = path.substr(at);
    const std::string backupName = name + ".bak";
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + ".*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int removed = 0;
    do {
        long pid = 0;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            (!IsWriterTemporaryName(found.cFileName, name, pid) &&
             !IsWriterTemporaryName(found.cFileName, backupName, pid)) ||
            pid == static_cast<long>(::GetCurrentProcessId()) || ProcessAlive(pid)) {
            continue;
        }
        // A writer still at work holds its file open, shared with nobody:
        // the system refuses to delete it, whatever its process id says.
        if (::DeleteFileA((folder + found.cFileName).c_str())) {
            ++removed;
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return removed;
}
