#include "LargeMemory.h"

#include <new>

// Large pages on Windows need a privilege users do not have: the heap it is.
void* AllocateLarge(std::size_t bytes) {
    return ::operator new(bytes);
}

void ReleaseLarge(void* room, std::size_t) noexcept {
    ::operator delete(room);
}
