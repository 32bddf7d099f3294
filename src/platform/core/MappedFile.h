#pragma once
// Large files read by mapping them rather than copying them: the pages the
// system already holds for the file become the book's bytes, with no fresh
// memory to clear and fill. Not for use outside the platform layer.
#include "Files.h"

#include <cstddef>

// Files from this size on are mapped; smaller ones cost less to copy.
constexpr std::size_t MappedFileThreshold = std::size_t{2} << 20;

// Maps the regular file open for reading on `fd` into `whole`, privately,
// with the size it has once nobody can write it. The mapping holds a read lease on the file: when
// another program (or this one) opens it for writing or truncates it, the
// mapped pages are first copied into this process's own memory, so that the
// book keeps the bytes it read and no page can vanish under it. False, with
// `whole` untouched, when the file cannot be mapped so (no lease on this file
// system, or somebody has it open for writing): the caller then reads it.
bool MapLeasedFile(int fd, WholeFile& whole);

enum class MappingState { NotMapped, Leased, Copied };

// Whether `whole` is a mapping, and whether a lease's break has already
// copied it into this process's memory.
MappingState MappingStateOf(const WholeFile& whole);
