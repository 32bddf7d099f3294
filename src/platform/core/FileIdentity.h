#pragma once
// What a file was when the program last read or wrote it, so that a later
// save can tell whether another program has written it meanwhile.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct FileIdentity {
    bool known = false; // false: nothing remembered
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::uint64_t contentHash = 0;

    // Same file, same size, same times: nobody can have written it.
    bool SameStamp(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
};

// The hash of a file's bytes, fed in pieces (equal to ContentHash of the
// whole).
class ContentHasher {
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    void Update(std::string_view bytes);
    std::uint64_t Digest() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::uint64_t ContentHash(std::string_view bytes);
