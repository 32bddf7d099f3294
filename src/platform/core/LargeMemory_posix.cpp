/*
 * Serves rooms below 2 MiB from the heap and larger ones from mmap; release picks the way back by
 * size alone, so it needs the byte count that was allocated.
 */
#include "LargeMemory.h"

#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

// Rounds up to whole 2 MiB pages: 2 MiB plus one byte takes 4 MiB.
std::size_t Mapped(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

} // namespace

void* AllocateLarge(std::size_t bytes) {
    if (bytes < HugePage) {
        return ::operator new(bytes);
    }
    void* room = ::mmap(nullptr, Mapped(bytes), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        throw std::bad_alloc();
    }
    ::madvise(room, Mapped(bytes), MADV_HUGEPAGE); // a hint: fine if refused
    return room;
}

void ReleaseLarge(void* room, std::size_t bytes) noexcept {
    if (room == nullptr) {
        return;
    }
    // Must stay the same test as in AllocateLarge, or heap memory would reach munmap.
    if (bytes < HugePage) {
        ::operator delete(room);
    } else {
        ::munmap(room, Mapped(bytes));
    }
}
