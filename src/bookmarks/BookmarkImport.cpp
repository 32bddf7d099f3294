#include "BookmarkImport.h"

#include "BookText.h"
#include "BookmarkReader.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace {

struct BookLink {
    std::string nom, url, description;
};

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
    std::string bytes;
    if (const auto size = std::filesystem::file_size(path, error); !error) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw EFOpenError(path);
    }
    return bytes;
}

std::vector<BookLink> ToBookTexts(const std::vector<BookmarkLink>& links) {
    std::vector<BookLink> book;
    book.reserve(links.size());
    for (const BookmarkLink& link : links) {
        book.push_back({BookTextFromUtf8(link.name), BookUrlFromUtf8(link.url),
                        BookTextFromUtf8(link.description)});
    }
    return book;
}

// Holds a list's display back until the bulk change is done.
class UpdateBlock {
public:
    explicit UpdateBlock(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~UpdateBlock() { list_.EndUpdate(); }
    UpdateBlock(const UpdateBlock&) = delete;
    UpdateBlock& operator=(const UpdateBlock&) = delete;

private:
    TStrings& list_;
};

// Appends every link whose URL is not in `known`, keeping the three lists in
// step: if an append fails, the entries added so far are taken back.
ImportResult Append(const std::vector<BookLink>& links, LinkLists& lists) {
    std::unordered_set<std::string_view> known;
    const int before = lists.ListUrl.Count();
    known.reserve(static_cast<std::size_t>(before));
    for (int i = 0; i < before; ++i) {
        known.insert(lists.ListUrl.Get(i));
    }
    std::vector<const BookLink*> toAdd;
    toAdd.reserve(links.size());
    for (const BookLink& link : links) {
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
    UpdateBlock nom(lists.ListNom);
    UpdateBlock url(lists.ListUrl);
    UpdateBlock description(lists.ListDescription);
    const int counts[] = {lists.ListNom.Count(), before, lists.ListDescription.Count()};
    try {
        for (int i = 0; i < 3; ++i) {
            all[i]->Reserve(counts[i] + result.added);
        }
        for (const BookLink* link : toAdd) {
            lists.ListNom.Add(link->nom);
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
    return ImporterFavorisTexte(ReadWholeFile(path), path, lists);
}
