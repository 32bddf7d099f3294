#include "TRegistry.h"

#include "Exceptions.h"
#include "Folders.h"
#include "RegFile.h"
#include "RegistryKeyPath.h"
#include "SafeWrite.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* RootName(HKEY root) {
    switch (root) {
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    }
    return nullptr;
}

// The key's path in the file, root first.
std::optional<std::string> FullKeyPath(HKEY root, std::string_view key) {
    const char* rootName = RootName(root);
    const auto path = NormalKeyPath(key);
    if (!rootName || !path) {
        return std::nullopt;
    }
    return path->empty() ? std::string(rootName) : rootName + ('\\' + *path);
}

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    }
    bytes.clear();
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // An empty file is what a writer that crashed leaves: no values, as if
    // there were no file yet.
    return bytes.empty() ? ReadOutcome::Missing : ReadOutcome::Read;
}

// The file as it stands; nothing when it is missing, unreadable or not a
// REGEDIT4 file.
std::optional<RegFile> LoadRegFile(const std::string& path) {
    std::string bytes;
    if (ReadWholeFile(path, bytes) != ReadOutcome::Read) {
        return std::nullopt;
    }
    return RegFile::Parse(bytes);
}

// Writes the whole file anew; false when it cannot be written.
bool WriteRegFile(const std::string& path, const std::string& bytes) {
    try {
        ReplaceFileContents(path, [&bytes](FileSink& sink) { sink.Write(bytes); });
        return true;
    } catch (const EPlatformError&) {
        return false;
    }
}

bool MakeFolderFor(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return !error;
}

// Every change is a read-modify-write of the whole file, so writers take
// turns: an exclusive flock on a lock file beside it (the file itself is
// replaced at each write, so it cannot carry the lock).
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            return;
        }
        int result;
        do {
            result = ::flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::close(fd_); // releases the lock
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Under the lock: the file as it stands (a new one when missing), changed by
// `change`, written back when `change` asks for it. False when the file cannot
// be read, parsed or written, or `change` refuses.
template <typename Change> bool ModifyRegFile(const std::string& path, Change change) {
    if (!MakeFolderFor(path)) {
        return false;
    }
    FileLock lock(path);
    if (!lock.Held()) {
        return false;
    }
    std::string bytes;
    RegFile file;
    switch (ReadWholeFile(path, bytes)) {
    case ReadOutcome::Failed:
        return false;
    case ReadOutcome::Missing:
        break;
    case ReadOutcome::Read: {
        auto parsed = RegFile::Parse(bytes);
        if (!parsed) {
            return false; // not ours to rewrite
        }
        file = std::move(*parsed);
        break;
    }
    }
    bool write = false;
    if (!change(file, write)) {
        return false;
    }
    return !write || WriteRegFile(path, file.Text());
}

} // namespace

std::string RegistryIdentity() {
    return RegistryFilePath();
}

std::string RegistryFilePath() {
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') { // a relative value does not count
        base = config;
    } else {
        base = HomeFolder() + "/.config";
    }
    return base + "/Zorlaque/Dodev_Kyo.reg";
}

struct TRegistry::OpenedKey {
    std::string path; // full key path with its root
};

void RemoveKilledRegistryWrites() {
    RemoveDeadWritersTemporaries(RegistryFilePath());
}

RegistryProblem CheckRegistry() {
    RegistryProblem problem;
    problem.file = RegistryFilePath();
    std::string bytes;
    switch (ReadWholeFile(problem.file, bytes)) {
    case ReadOutcome::Missing:
        break;
    case ReadOutcome::Failed:
        problem.kind = RegistryProblem::Kind::Unreadable;
        break;
    case ReadOutcome::Read:
        if (!RegFile::Parse(bytes, &problem.why)) {
            problem.kind = RegistryProblem::Kind::Unparsable;
        }
        break;
    }
    return problem;
}

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() {
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    CloseKey();
    const auto path = FullKeyPath(RootKey, key);
    if (!path) {
        return false;
    }
    const std::string file = RegistryFilePath();
    if (!canCreate) {
        const auto regFile = LoadRegFile(file);
        if (!regFile || !regFile->HasKey(*path)) {
            return false;
        }
    } else {
        const bool opened = ModifyRegFile(file, [&](RegFile& regFile, bool& write) {
            if (!regFile.HasKey(*path)) {
                regFile.AddKey(*path);
                write = true;
            }
            return true;
        });
        if (!opened) {
            return false;
        }
    }
    key_ = std::make_unique<OpenedKey>(OpenedKey{*path});
    return true;
}

void TRegistry::CloseKey() {
    key_.reset();
}

bool TRegistry::HasOpenKey() const {
    return key_ != nullptr;
}

std::string TRegistry::ReadString(const std::string& name) {
    if (!key_) {
        return {};
    }
    const auto regFile = LoadRegFile(RegistryFilePath());
    if (!regFile) {
        return {};
    }
    const auto value = regFile->FindValue(key_->path, name);
    if (!value || value->data.empty()) {
        return {};
    }
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) {
        throw ERegistryException("Invalid data type for '" + name + "'");
    }
    return value->data.substr(0, value->data.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The key stays open as a handle does on Windows: when its section has
    // gone from the file since OpenKey, the write puts it back.
    const bool written =
        key_ && ModifyRegFile(RegistryFilePath(), [&](RegFile& regFile, bool& write) {
            write = true;
            return regFile.SetValue(key_->path, name, RegValue{REG_SZ, value + '\0'});
        });
    if (!written) {
        throw ERegistryException("Failed to set data for '" + name + "'");
    }
}
