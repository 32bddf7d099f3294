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

// An address as a text of the file reads: white space collapsed to single
// blanks and trimmed, control characters left out.
std::string NameFromAddress(std::string_view url) {
    std::string name;
    bool blank = false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            blank = !name.empty();
        } else if (byte >= 0x20 && byte != 0x7F) {
            if (blank) {
                name += ' ';
                blank = false;
            }
            name += c;
        }
    }
    return name;
}

// The links' texts as book texts.
std::vector<Lien> ToBookTexts(const std::vector<BookmarkLink>& links) {
    std::vector<Lien> liens;
    liens.reserve(links.size());
    for (const BookmarkLink& link : links) {
        std::string url = BookUrlFromUtf8(link.url);
        // A bookmark without a title is named by its address, read as a
        // text of the file would be: without control characters.
        std::string nom = EstVide(link.name) ? NameFromAddress(url) : BookTextFromUtf8(link.name);
        liens.push_back({std::move(nom), std::move(url), BookTextFromUtf8(link.description)});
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
