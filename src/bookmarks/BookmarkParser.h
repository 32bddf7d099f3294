#pragma once
// One pass of libxml2's HTML parser over the bytes of a bookmark file.
#include "BookmarkReader.h"

#include <string_view>
#include <vector>

struct BookmarkFindings {
    std::vector<BookmarkLink> links;
    bool doctype = false;      // <!DOCTYPE NETSCAPE-Bookmark-file-1>
    bool listLink = false;     // an <A HREF> inside a <DL> or <DT>
    bool otherCharset = false; // a META switched the parser to another charset
};

// The links of `bytes`, read as UTF-8 unless a META names another charset
// (or a byte order mark UTF-16). An anchor still open when the parser has
// read every byte is left out: the bytes were cut inside it. So that one
// closed by the file's last bytes is not taken for that, `bytes` must end
// with something after the file's own (see ReadBookmarkLinks). At most
// INT_MAX bytes.
BookmarkFindings ParseBookmarkHtml(std::string_view bytes);
