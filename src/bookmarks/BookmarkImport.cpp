#include "BookmarkImport.h"

#include "BookText.h"
#include "BookmarkErrors.h"
#include "BookmarkReader.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unordered_set>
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

// The links' texts become book texts, in place.
std::vector<BookmarkLink> ToBookTexts(std::vector<BookmarkLink> links) {
    for (BookmarkLink& link : links) {
        link.name = BookTextFromUtf8(link.name);
        link.url = BookUrlFromUtf8(link.url);
        link.description = BookTextFromUtf8(link.description);
    }
    return links;
}

// Appends every link whose URL the book does not hold yet, keeping the three
// lists in step: if an append fails, the entries added so far are taken back.
ImportResult Append(const std::vector<BookmarkLink>& links, LinkLists& lists) {
    std::unordered_set<std::string_view> known;
    const int before = lists.ListUrl.Count();
    known.reserve(static_cast<std::size_t>(before));
    for (int i = 0; i < before; ++i) {
        known.insert(lists.ListUrl.Get(i));
    }
    std::vector<const BookmarkLink*> toAdd;
    toAdd.reserve(links.size());
    for (const BookmarkLink& link : links) {
        if (!known.contains(link.url)) {
            toAdd.push_back(&link);
        }
    }
    const ImportResult result{static_cast<int>(toAdd.size()),
                              static_cast<int>(links.size() - toAdd.size())};
    if (toAdd.empty()) {
        return result;
    }

    TStrings* const all[] = {&lists.ListNom, &lists.ListUrl, &lists.ListDescription};
    TStringsUpdate nom(lists.ListNom);
    TStringsUpdate url(lists.ListUrl);
    TStringsUpdate description(lists.ListDescription);
    const int counts[] = {lists.ListNom.Count(), before, lists.ListDescription.Count()};
    try {
        for (int i = 0; i < 3; ++i) {
            all[i]->Reserve(counts[i] + result.added);
        }
        for (const BookmarkLink* link : toAdd) {
            lists.ListNom.Add(link->name);
            lists.ListUrl.Add(link->url);
            lists.ListDescription.Add(link->description);
        }
    } catch (...) {
        for (int i = 0; i < 3; ++i) {
            while (all[i]->Count() > counts[i]) {
                all[i]->Delete(all[i]->Count() - 1);
            }
        }
        throw;
    }
    ListeModifiee = Oui;
    return result;
}

} // namespace

ImportResult ImporterFavorisTexte(std::string_view bytes, const std::string& source,
                                  LinkLists& lists) {
    return Append(ToBookTexts(ReadBookmarkLinks(bytes, source)), lists);
}

ImportResult ImporterFavoris(const std::string& path, LinkLists& lists) {
    return Append(ToBookTexts(ReadBookmarkLinks(ReadWholeFile(path), path)), lists);
}
