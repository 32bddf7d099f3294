#include "MappedFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A mapping under lease. The lease's signal may arrive on any thread at any
// moment, so a slot changes hands only through its state.
enum SlotState : int { Free, Filling, Leased, Copying, Copied, Closing };

struct Slot {
    std::atomic<int> state{Free};
    char* address = nullptr;
    std::size_t size = 0;
    int fd = -1; // a duplicate of the reader's descriptor: same lease
};

constexpr int SlotCount = 16;
Slot slots[SlotCount];

// Moves a copy of the mapped bytes, in this process's own memory, to the
// mapping's address. A private mapping's copied-on-write pages would not do:
// a truncation takes those away too. False when there is no memory for it.
bool CopyPages(Slot& slot) {
    void* copy = ::mmap(nullptr, slot.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
    if (copy == MAP_FAILED) {
        return false;
    }
    std::memcpy(copy, slot.address, slot.size);
    if (::mremap(copy, slot.size, slot.size, MREMAP_MAYMOVE | MREMAP_FIXED, slot.address) ==
        MAP_FAILED) {
        ::munmap(copy, slot.size);
        return false;
    }
    return true;
}

// The lease's break: every mapping whose lease is being broken is copied,
// then its lease given back so that the writer goes on.
void OnLeaseBreak(int) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        int expected = Leased;
        if (!slot.state.compare_exchange_strong(expected, Copying)) {
            continue;
        }
        if (::fcntl(slot.fd, F_GETLEASE) == F_RDLCK) {
            slot.state.store(Leased); // not this one's break
            continue;
        }
        if (!CopyPages(slot)) {
            // The writer waits for the system's lease-break time, then goes on.
            slot.state.store(Leased);
            continue;
        }
        ::fcntl(slot.fd, F_SETLEASE, F_UNLCK);
        slot.state.store(Copied);
    }
    errno = savedErrno;
}

// The lease's signal gets our handler once; false when another part of the
// process already handles that signal (we leave it theirs).
bool HandleLeaseBreaks() {
    static std::once_flag once;
    static bool handled = false;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
            return;
        }
        struct sigaction action {};
        action.sa_handler = OnLeaseBreak;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        handled = ::sigaction(SIGIO, &action, nullptr) == 0;
    });
    return handled;
}

Slot* FindSlot(const char* address) {
    for (Slot& slot : slots) {
        const int state = slot.state.load();
        if (state != Free && state != Filling && slot.address == address) {
            return &slot;
        }
    }
    return nullptr;
}

void ReleaseMapping(char* address, std::size_t) noexcept {
    Slot* slot = FindSlot(address);
    if (slot == nullptr) {
        return;
    }
    for (;;) {
        int expected = slot->state.load();
        if (expected == Copying) {
            ::sched_yield(); // the handler runs on another thread
            continue;
        }
        if (slot->state.compare_exchange_strong(expected, Closing)) {
            break;
        }
    }
    ::close(slot->fd);
    ::munmap(slot->address, slot->size);
    slot->address = nullptr;
    slot->fd = -1;
    slot->state.store(Free);
}

} // namespace

bool MapLeasedFile(int fd, WholeFile& whole) {
    if (!HandleLeaseBreaks()) {
        return false;
    }
    Slot* slot = nullptr;
    for (Slot& candidate : slots) {
        int expected = Free;
        if (candidate.state.compare_exchange_strong(expected, Filling)) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        return false;
    }
    const int leaseFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // Refused when anybody has the file open for writing, or the file
    // system keeps no leases.
    if (leaseFd < 0 || ::fcntl(leaseFd, F_SETOWN, ::getpid()) != 0 ||
        ::fcntl(leaseFd, F_SETLEASE, F_RDLCK) != 0) {
        if (leaseFd >= 0) {
            ::close(leaseFd);
        }
        slot->state.store(Free);
        return false;
    }
    // Under the lease nobody can write the file: its size now is the
    // size mapped.
    struct stat info {};
    std::size_t size = 0;
    void* address = MAP_FAILED;
    if (::fstat(leaseFd, &info) == 0 && info.st_size > 0) {
        size = static_cast<std::size_t>(info.st_size);
        address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, leaseFd, 0);
    }
    if (address == MAP_FAILED) {
        ::close(leaseFd);
        slot->state.store(Free);
        return false;
    }
    slot->address = static_cast<char*>(address);
    slot->size = size;
    slot->fd = leaseFd;
    slot->state.store(Leased);
    whole.data = LargeBytes(slot->address, {size, &ReleaseMapping});
    whole.size = size;
    whole.identity.size = size;
    return true;
}

MappingState MappingStateOf(const WholeFile& whole) {
    const Slot* slot = whole.data ? FindSlot(whole.data.get()) : nullptr;
    if (slot == nullptr) {
        return MappingState::NotMapped;
    }
    return slot->state.load() == Copied ? MappingState::Copied : MappingState::Leased;
}
