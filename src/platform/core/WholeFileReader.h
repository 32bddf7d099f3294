#pragma once
// What reading a whole file does on every system, around the system's own
// read call.
#include "Files.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

// Reads to the end of a file expected to hold `expectedSize` bytes into
// `whole`, whose identity then gets its size.
// `read(room, size)` reads at most `size` bytes into `room` and returns how
// many it read (0 at the end), or a negative number when the read fails,
// which makes this return false. Room for the expected size plus one byte
// means the read that fills it and the one that sees the end are usually the
// only two; a file that grew meanwhile is still read to its end.
template <typename ReadFn> bool ReadToEnd(WholeFile& whole, std::size_t expectedSize, ReadFn read) {
    std::size_t capacity = expectedSize + 1;
    whole.data = NewLargeBytes(capacity);
    for (;;) {
        const auto got = read(whole.data.get() + whole.size, capacity - whole.size);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        whole.size += static_cast<std::size_t>(got);
        if (whole.size == capacity) {
            capacity *= 2;
            LargeBytes larger = NewLargeBytes(capacity);
            std::memcpy(larger.get(), whole.data.get(), whole.size);
            whole.data = std::move(larger);
        }
    }
    whole.identity.size = whole.size;
    return true;
}

// Reads from the start into `head` with `read` (as for ReadToEnd) until it
// holds `wanted` bytes or the end is met; false when a read fails.
template <typename ReadFn> bool ReadHead(std::string& head, std::size_t wanted, ReadFn read) {
    head.resize(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const auto read_now = read(head.data() + got, wanted - got);
        if (read_now < 0) {
            return false;
        }
        if (read_now == 0) {
            break;
        }
        got += static_cast<std::size_t>(read_now);
    }
    head.resize(got);
    return true;
}

// The hash of what `read` (as for ReadToEnd) gives up to the end; false when
// a read fails.
template <typename ReadFn> bool HashToEnd(ReadFn read, std::uint64_t& hash) {
    constexpr std::size_t ChunkSize = std::size_t{1} << 20;
    const auto chunk = std::make_unique_for_overwrite<char[]>(ChunkSize);
    ContentHasher hasher;
    for (;;) {
        const auto got = read(chunk.get(), ChunkSize);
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
