#pragma once
// Reading a Netscape bookmark file (what browsers export and import) with
// libxml2's HTML parser.
#include <string>
#include <string_view>
#include <vector>

// One link as the file gives it, in UTF-8: the anchor's text and the text of
// the <DD> right after it with entities decoded and white space collapsed,
// the address exactly as written.
struct BookmarkLink {
    std::string name;
    std::string url;
    std::string description;
    bool operator==(const BookmarkLink&) const = default;
};

// Every <A HREF> of the file, folders flattened, in document order. A file
// cut short gives the links before the cut; the charset is UTF-8 unless the
// file's META names another. Throws EFichierNonFavoris (naming `source`) when
// the bytes carry neither the bookmark DOCTYPE nor a link inside a <DL>/<DT>
// list, and EFichierFavorisTropGrand above 2 GiB.
std::vector<BookmarkLink> ReadBookmarkLinks(std::string_view bytes, const std::string& source);
// The same, working in `bytes` itself instead of a copy.
std::vector<BookmarkLink> ReadBookmarkLinks(std::string&& bytes, const std::string& source);
