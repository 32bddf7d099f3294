// libFuzzer target for the bookmark reader: any bytes either import or are
// refused with the one clear error; a cut gives the links before it; what
// was imported survives the export and a second import unchanged.
#include "bookmarks/BookmarkErrors.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "linkbook/BookText.h"
#include "linkbook/UrlScheme.h"
#include "platform/core/TStringList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bookmark fuzz: %s\n", what);
    std::abort();
}

struct Book {
    TStringList nom, url, description, temp;
    TLinkBook lists{nom, url, description, temp};

    std::vector<std::string> All() const {
        std::vector<std::string> all;
        for (const TStringList* list : {&nom, &url, &description}) {
            for (int i = 0; i < list->Count(); ++i) {
                all.emplace_back(list->Get(i));
            }
        }
        return all;
    }
};

struct Link {
    std::string nom, url, description;
    bool operator==(const Link&) const = default;
};

std::vector<Link> Links(const Book& book) {
    std::vector<Link> links;
    for (int i = 0; i < book.nom.Count(); ++i) {
        links.push_back({std::string(book.nom.Get(i)), std::string(book.url.Get(i)),
                         std::string(book.description.Get(i))});
    }
    return links;
}

// A file cut short gives the links before the cut, unchanged: those of the
// whole file, in order, up to one whose description the cut may shorten.
// Checked on the exported file: in broken markup a quote after the cut can
// change what the bytes before it mean.
void CheckCutAt(std::string_view bytes, std::size_t cut, const std::vector<Link>& whole) {
    Book prefix;
    try {
        ImporterFavorisTexte(bytes.substr(0, cut), "cut", prefix.lists);
    } catch (const EFichierNonFavoris&) {
        return; // cut before the DOCTYPE or the first list link
    }
    const std::vector<Link> before = Links(prefix);
    if (before.size() > whole.size()) {
        Fail("a cut file gave more links than the whole");
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].nom != whole[i].nom || before[i].url != whole[i].url ||
            (i + 1 < before.size() && before[i].description != whole[i].description)) {
            Fail("a cut file gave other links than the whole");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Book first;
    ImportResult result;
    try {
        result = ImporterFavorisTexte(bytes, "fuzz", first.lists);
    } catch (const EFichierNonFavoris&) {
        if (!first.All().empty()) {
            Fail("a refused file changed the book");
        }
        return 0;
    }
    const int links = first.nom.Count();
    if (result.added != links || result.alreadyThere != 0 || first.url.Count() != links ||
        first.description.Count() != links) {
        Fail("the count or the lists are out of step");
    }
    for (const std::string& text : first.All()) {
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            Fail("a line break or NUL reached the book");
        }
    }
    // The export writes each address as the program opens it; the rest comes
    // back identically.
    std::vector<Link> expected = Links(first);
    for (Link& link : expected) {
        link.url = AdresseOuverte(link.url);
        if (link.nom.empty()) {
            // Named by its address, which is no longer empty, as a text of
            // the file reads: without control characters.
            link.nom = NameFromAddress(link.url);
        }
    }
    const std::string exported = TexteFavoris(first.lists);
    CheckCutAt(exported, (size > 0 ? data[0] * 131u + size : 0) % exported.size(), expected);
    Book second;
    if (ImporterFavorisTexte(exported, "export", second.lists) != ImportResult{links, 0} ||
        Links(second) != expected) {
        Fail("the export did not import back identically");
    }
    const std::vector<std::string> all = second.All();
    if (ImporterFavorisTexte(TexteFavoris(second.lists), "export", second.lists) !=
            ImportResult{0, links} ||
        second.All() != all) {
        Fail("importing known links changed the book");
    }
    return 0;
}
