#pragma once
// One pass of libxml2's HTML parser over the bytes of a bookmark file.
#include "BookmarkReader.h"

#include <string_view>

struct BookmarkFindings {
    bool doctype = false;      // <!DOCTYPE NETSCAPE-Bookmark-file-1>
    bool listLink = false;     // an <A HREF> inside a <DL> or <DT>
    bool otherCharset = false; // a META switched the parser to another charset
};

// Hands the links of `bytes` followed by `endMark` to `links`, read as UTF-8
// unless a META names another charset (or a byte order mark UTF-16). An
// anchor still open when the parser has read every byte is left out: the
// bytes were cut inside it. `endMark` (markup that ends nothing, in the
// bytes' own encoding) keeps one closed by the file's last bytes from being
// taken for that. At most INT_MAX bytes in all.
BookmarkFindings ParseBookmarkHtml(std::string_view bytes, std::string_view endMark,
                                   BookmarkLinks& links);
