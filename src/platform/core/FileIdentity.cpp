/*
 * Wraps xxHash's 64-bit XXH3, streamed or in one call, keeping its types out of the header.
 */
#include "FileIdentity.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

struct ContentHasher::State {
    XXH3_state_t xxh;
};

ContentHasher::ContentHasher() : state_(std::make_unique<State>()) {
    XXH3_64bits_reset(&state_->xxh);
}

// Defined here because unique_ptr needs the complete State to delete it.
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
