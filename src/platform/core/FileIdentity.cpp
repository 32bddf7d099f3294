#include "FileIdentity.h"

#include "PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

struct ContentHasher::State {
    XXH3_state_t xxh;
};

ContentHasher::ContentHasher() : state_(std::make_unique<State>()) {
    XXH3_64bits_reset(&state_->xxh);
}

ContentHasher::~ContentHasher() = default;

void ContentHasher::Update(std::string_view bytes) {
    XXH3_64bits_update(&state_->xxh, bytes.data(), bytes.size());
}

std::uint64_t ContentHasher::Digest() const {
    return XXH3_64bits_digest(&state_->xxh);
}

std::uint64_t ContentHash(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

namespace {

// The hash of the open file's bytes from its start; false when a read fails.
bool HashOpenFile(int fd, std::uint64_t& hash) {
    ContentHasher hasher;
    constexpr std::size_t ChunkSize = 1 << 20;
    const auto chunk = std::make_unique_for_overwrite<char[]>(ChunkSize);
    for (;;) {
        const ssize_t got = ::read(fd, chunk.get(), ChunkSize);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        hasher.Update({chunk.get(), static_cast<std::size_t>(got)});
    }
    hash = hasher.Digest();
    return true;
}

} // namespace

DiskState CompareWithDisk(const std::string& path, const FileIdentity& remembered) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? DiskState::Missing : DiskState::Changed;
    }
    if (!S_ISREG(info.st_mode)) {
        return DiskState::Missing; // no file there: a write will say what is wrong
    }
    const FileIdentity now = StampOf(info);
    if (remembered.known && now.SameStamp(remembered)) {
        return DiskState::Unchanged;
    }
    if (!remembered.known || now.size != remembered.size) {
        return DiskState::Changed;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::uint64_t hash = 0;
    return file.Valid() && HashOpenFile(file.Get(), hash) && hash == remembered.contentHash
               ? DiskState::Unchanged
               : DiskState::Changed;
}
