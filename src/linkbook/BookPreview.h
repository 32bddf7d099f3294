#pragma once
// The first names of a large book, read from the beginning of its file so
// that the window shows them while the whole book is still being read.
#include <cstdint>
#include <string>
#include <vector>

struct DebutDuLivre {
    std::vector<std::string> noms; // the first names, in the book's order
    // How many links the book has: exact when the whole text was seen,
    // otherwise from the share of the file the names' links took.
    int liens = 0;
};

// Files smaller than this are read whole at once: nothing to show before.
constexpr std::uint64_t DebutDuLivreTailleMinimale = std::uint64_t{2} << 20;

// Up to `noms` names from the beginning of the book at `chemin`. Nothing for
// a book smaller than DebutDuLivreTailleMinimale, a file saved as UTF-8
// (its names are converted once it is read), or one that cannot be read:
// the whole read says why.
DebutDuLivre LireDebutDuLivre(const std::string& chemin, int noms);
