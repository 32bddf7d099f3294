#pragma once
// Reading a Netscape bookmark file (what browsers export and import) with
// libxml2's HTML parser.
#include <string>
#include <string_view>
#include <vector>

// Takes the links of a file as the parser finds them, in document order:
// the anchor's text and the text of the <DD> right after it with entities
// decoded and white space collapsed, the address exactly as written, all in
// UTF-8. The views last for the call only.
class BookmarkLinks {
public:
    virtual ~BookmarkLinks() = default;
    virtual void Add(std::string_view name, std::string_view url, std::string_view description) = 0;
    // What was added so far was read in the wrong charset: it is read again.
    virtual void Clear() = 0;
};

// Every <A HREF> of the file, folders flattened, in document order. A file
// cut short gives the links before the cut; the charset is UTF-8 unless the
// file's META names another. Throws EFichierNonFavoris (naming `source`) when
// the bytes carry neither the bookmark DOCTYPE nor a link inside a <DL>/<DT>
// list, and EFichierFavorisTropGrand above 2 GiB; `links` may have been
// given links by then.
void ReadBookmarks(std::string_view bytes, const std::string& source, BookmarkLinks& links);

// One link as the file gives it (see BookmarkLinks).
struct BookmarkLink {
    std::string name;
    std::string url;
    std::string description;
    bool operator==(const BookmarkLink&) const = default;
};

// ReadBookmarks into a list.
std::vector<BookmarkLink> ReadBookmarkLinks(std::string_view bytes, const std::string& source);
