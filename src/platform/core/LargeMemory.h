#pragma once
// Room for the large arrays of a book: its file's bytes and its lists of
// lines. Where the system offers huge pages they are asked for, so that a
// book of a million links is mapped in a few hundred page faults rather than
// tens of thousands; smaller rooms come from the ordinary heap.
#include <cstddef>
#include <memory>

// Throws std::bad_alloc when there is no room.
void* AllocateLarge(std::size_t bytes);
// `bytes` as given to AllocateLarge.
void ReleaseLarge(void* room, std::size_t bytes) noexcept;

template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
    void deallocate(T* room, std::size_t count) noexcept { ReleaseLarge(room, count * sizeof(T)); }
    template <typename U> bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

// Bytes in such a room, or in another kind of room that says how it is
// given back (a mapped file).
struct LargeBytesRelease {
    std::size_t size = 0;
    void (*release)(char* bytes, std::size_t size) noexcept = nullptr; // null: ReleaseLarge
    void operator()(char* bytes) const noexcept {
        if (release != nullptr) {
            release(bytes, size);
        } else {
            ReleaseLarge(bytes, size);
        }
    }
};
using LargeBytes = std::unique_ptr<char[], LargeBytesRelease>;

inline LargeBytes NewLargeBytes(std::size_t size) {
    return LargeBytes(static_cast<char*>(AllocateLarge(size)), {size, nullptr});
}
