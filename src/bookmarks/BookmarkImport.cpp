#include "BookmarkImport.h"

#include "BookmarkErrors.h"
#include "BookmarkReader.h"
#include "linkbook/BookText.h"
#include "platform/core/Exceptions.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

std::string ReadWholeFile(const std::string& path) {
    // A folder, a pipe or a device is not a file to import (and a pipe
    // could hang the read).
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw EFOpenError(path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EFOpenError(path);
    }
    // Read in large pieces until the end, whatever size the file has now.
    std::size_t capacity = 1 << 16;
    if (const auto known = std::filesystem::file_size(path, error); !error) {
        if (known > static_cast<std::uintmax_t>(INT_MAX)) {
            throw EFichierFavorisTropGrand(path); // before reading gigabytes for nothing
        }
        // One byte more to see the end in the same read, and room for what
        // the reader appends.
        capacity = static_cast<std::size_t>(known) + 64;
    }
    std::string bytes;
    std::size_t size = 0;
    for (;;) {
        bytes.resize(capacity);
        in.read(bytes.data() + size, static_cast<std::streamsize>(capacity - size));
        size += static_cast<std::size_t>(in.gcount());
        if (in.bad()) {
            throw EFOpenError(path);
        }
        if (size < capacity) {
            bytes.resize(size);
            return bytes;
        }
        capacity *= 2;
    }
}

// The links' texts as book texts.
std::vector<Lien> ToBookTexts(const std::vector<BookmarkLink>& links) {
    std::vector<Lien> liens;
    liens.reserve(links.size());
    for (const BookmarkLink& link : links) {
        liens.push_back({BookTextFromUtf8(link.name), BookUrlFromUtf8(link.url),
                         BookTextFromUtf8(link.description)});
    }
    return liens;
}

} // namespace

ImportResult ImporterFavorisTexte(std::string_view bytes, const std::string& source,
                                  TLinkBook& book) {
    return book.AjouterNouveauxLiens(ToBookTexts(ReadBookmarkLinks(bytes, source)));
}

ImportResult ImporterFavoris(const std::string& path, TLinkBook& book) {
    return book.AjouterNouveauxLiens(ToBookTexts(ReadBookmarkLinks(ReadWholeFile(path), path)));
}
