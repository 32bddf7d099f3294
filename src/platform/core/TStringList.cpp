#include "TStringList.h"

#include "Exceptions.h"
#include "Files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

void CheckIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
}

// Closes a descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded (it can report a
    // failed write-back).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The whole file in one buffer, left uninitialised before the read fills it.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};

FileBytes ReadWholeFile(const std::string& path) {
    // O_NONBLOCK so that a pipe at the path cannot hang us before the check.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw EFOpenError(path);
    }
    // Room for the size the file has now plus one byte, so that the read that
    // fills it and the one that sees the end are usually the only two; a file
    // that grew meanwhile is still read to its end.
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    FileBytes bytes{std::make_unique_for_overwrite<char[]>(capacity)};
    for (;;) {
        const ssize_t got =
            ::read(file.Get(), bytes.data.get() + bytes.size, capacity - bytes.size);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw EFOpenError(path);
        }
        if (got == 0) {
            break;
        }
        bytes.size += static_cast<std::size_t>(got);
        if (bytes.size == capacity) {
            capacity *= 2;
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), bytes.data.get(), bytes.size);
            bytes.data = std::move(larger);
        }
    }
    return bytes;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (done == 0) {
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// A fresh name beside `target`, created exclusively. The mode passed to
// open goes through the umask like any new file's.
std::pair<FileDescriptor, std::string> CreateTemporaryBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = ExtractFilePath(target);
    const std::string name = target.substr(folder.size());
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%d.%llx.tmp", static_cast<int>(::getpid()),
                      (seed + counter.fetch_add(1)) & 0xFFFFFFFFull);
        std::string temporary = folder + "." + name + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return {FileDescriptor(fd), std::move(temporary)};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {FileDescriptor(-1), std::string()};
}

// Saving through a symbolic link writes the file it points to, and keeps the
// link.
std::string ResolveLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

void SyncFolder(const std::string& file) {
    const std::string folder = ExtractFilePath(file);
    FileDescriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) {
        // The new file is already whole on disk; this only makes the rename
        // itself durable, so a failure here is not worth an error.
        ::fsync(dir.Get());
    }
}

// Writes `bytes` as the new content of `path`: a temporary file in the same
// folder, flushed to disk, then renamed over it, so the old file stays whole
// until the new one is.
void ReplaceFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) {
        throw EFCreateError(path);
    }
    const std::string target = ResolveLink(path);
    // A file the user made read-only stays as it is, as it would if it were
    // written in place.
    if (::faccessat(AT_FDCWD, target.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        throw EFCreateError(path);
    }
    auto [file, temporary] = CreateTemporaryBeside(target);
    if (!file.Valid()) {
        throw EFCreateError(path);
    }
    struct Cleanup {
        const std::string& name;
        bool armed = true;
        ~Cleanup() {
            if (armed) {
                ::unlink(name.c_str());
            }
        }
    } cleanup{temporary};

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(file.Get(), old.st_mode & 07777);
    }
    if (!WriteAll(file.Get(), bytes.data(), bytes.size()) || ::fsync(file.Get()) != 0 ||
        !file.Close()) {
        throw EWriteError();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        throw EFCreateError(path);
    }
    cleanup.armed = false;
    SyncFolder(target);
}

} // namespace

TStringList& TStringList::operator=(TStringList&& other) noexcept {
    if (this != &other) {
        lines_ = std::move(other.lines_);
        blocks_ = std::move(other.blocks_);
        room_ = other.room_;
        roomSize_ = other.roomSize_;
        sharedFrom_ = other.sharedFrom_;
        sharedGeneration_ = other.sharedGeneration_;
        sharedBlocks_ = other.sharedBlocks_;
        ++generation_; // the blocks this list had are gone
        other.Clear();
    }
    return *this;
}

int TStringList::Count() const {
    return static_cast<int>(lines_.size());
}

std::string_view TStringList::Get(int index) const {
    CheckIndex(index, lines_.size());
    return lines_[static_cast<std::size_t>(index)];
}

std::string_view TStringList::Keep(std::string_view text) {
    constexpr std::size_t BlockSize = 64 * 1024;
    if (text.empty()) {
        return {};
    }
    if (text.size() > roomSize_) {
        if (text.size() > BlockSize / 4) {
            // A long text gets a block of its own; the room left stays usable.
            blocks_.push_back(std::make_shared_for_overwrite<char[]>(text.size()));
            std::memcpy(blocks_.back().get(), text.data(), text.size());
            return {blocks_.back().get(), text.size()};
        }
        blocks_.push_back(std::make_shared_for_overwrite<char[]>(BlockSize));
        room_ = blocks_.back().get();
        roomSize_ = BlockSize;
    }
    std::memcpy(room_, text.data(), text.size());
    const std::string_view kept(room_, text.size());
    room_ += text.size();
    roomSize_ -= text.size();
    return kept;
}

void TStringList::Add(std::string_view text) {
    if (lines_.size() >= static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("List capacity overflow");
    }
    lines_.push_back(Keep(text));
}

void TStrings::AddLineOf(const TStringList& source, int index) {
    Add(source.Get(index));
}

void TStringList::AddLineOf(const TStringList& source, int index) {
    const std::string_view line = source.Get(index);
    if (&source != sharedFrom_ || source.generation_ != sharedGeneration_) {
        sharedFrom_ = &source;
        sharedGeneration_ = source.generation_;
        sharedBlocks_ = 0;
    }
    // Blocks the source made since the last call are shared now.
    for (; sharedBlocks_ < source.blocks_.size(); ++sharedBlocks_) {
        blocks_.push_back(source.blocks_[sharedBlocks_]);
    }
    if (lines_.size() >= static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("List capacity overflow");
    }
    lines_.push_back(line);
}

void TStringList::Put(int index, std::string_view text) {
    CheckIndex(index, lines_.size());
    lines_[static_cast<std::size_t>(index)] = Keep(text);
}

void TStringList::Delete(int index) {
    CheckIndex(index, lines_.size());
    lines_.erase(lines_.begin() + index);
}

void TStringList::Clear() {
    lines_.clear();
    blocks_.clear();
    sharedFrom_ = nullptr;
    sharedBlocks_ = 0;
    ++generation_;
    room_ = nullptr;
    roomSize_ = 0;
}

void TStringList::Reserve(int count) {
    if (count > 0) {
        lines_.reserve(static_cast<std::size_t>(count));
    }
}

std::vector<std::string> TStringList::Lines() const {
    return {lines_.begin(), lines_.end()};
}

void TStringList::LoadFromFile(const std::string& path) {
    FileBytes bytes = ReadWholeFile(path);
    // The file's bytes become the block the lines point into.
    std::vector<std::string_view> lines = SplitLineViews(bytes.View());
    Clear();
    lines_ = std::move(lines);
    blocks_.push_back(std::shared_ptr<char[]>(std::move(bytes.data)));
}

void TStringList::SaveToFile(const std::string& path) const {
    ReplaceFile(path, JoinLines(lines_));
}

namespace {

// Calls line(begin, end) for each line of `text`, which holds no NUL.
template <typename LineFn> void ForEachLine(std::string_view text, LineFn line) {
    if (text.empty()) {
        return;
    }
    const char* p = text.data();
    const char* const end = p + text.size();

    // The next CR and the next LF are each searched for only once we have
    // passed the previous one, so a file with LF ends alone never looks for
    // a CR more than once.
    auto next = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* nextCr = next(p, '\r');
    const char* nextLf = next(p, '\n');
    while (p < end) {
        if (nextCr < p) {
            nextCr = next(p, '\r');
        }
        if (nextLf < p) {
            nextLf = next(p, '\n');
        }
        const char* lineEnd = nextCr < nextLf ? nextCr : nextLf;
        line(p, lineEnd);
        if (lineEnd == end) {
            break;
        }
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n') {
            ++p;
        }
    }
}

} // namespace

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        text =
            text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
    }
    // Room for lines of 32 bytes on average spares most regrowth without a
    // counting pass over the text.
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 32 + 1);
    ForEachLine(text, [&lines](const char* begin, const char* end) {
        lines.emplace_back(begin, static_cast<std::size_t>(end - begin));
    });
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    return {views.begin(), views.end()};
}

namespace {

template <typename Line> std::string Join(const std::vector<Line>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

std::string JoinLines(const std::vector<std::string_view>& lines) {
    return Join(lines);
}

std::string JoinLines(const std::vector<std::string>& lines) {
    return Join(lines);
}
