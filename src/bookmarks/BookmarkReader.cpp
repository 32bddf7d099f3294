#include "BookmarkReader.h"

#include "BookmarkErrors.h"
#include "BookmarkParser.h"
#include "platform/core/Alongside.h"
#include "platform/core/Utf8.h"

#include <climits>
#include <string>
#include <utility>

namespace {

// Follows the file's bytes so that the parser never reaches the end right
// after the file's last end tag: only what the end cut off is at the end.
constexpr std::string_view EndMark = "<!---->";
constexpr std::string_view EndMarkUtf16Le{"<\0!\0-\0-\0-\0-\0>\0", 14};
constexpr std::string_view EndMarkUtf16Be{"\0<\0!\0-\0-\0-\0-\0>", 14};

void CheckSize(std::size_t size, const std::string& source) {
    if (size > static_cast<std::size_t>(INT_MAX) - EndMarkUtf16Le.size()) {
        throw EFichierFavorisTropGrand(source);
    }
}

BookmarkFindings ParseUtf8(std::string_view text, const std::string& source,
                           BookmarkLinks& links) {
    CheckSize(text.size(), source);
    // Read as UTF-8, as it nearly always is, while another thread checks
    // that it is: a large file's check then takes no time of its own.
    Alongside<bool, bool (*)(std::string_view)> utf8(text, IsValidUtf8);
    BookmarkFindings findings = ParseBookmarkHtml(text, EndMark, links);
    if (utf8.Get()) {
        return findings;
    }
    // libxml2 read everything after the first bad byte as Latin-1; a UTF-8
    // file keeps its charset, with U+FFFD for what is broken.
    links.Clear();
    const std::string repaired = RepairUtf8(text);
    CheckSize(repaired.size(), source);
    findings = ParseBookmarkHtml(repaired, EndMark, links);
    if (findings.otherCharset) {
        // Its META names another charset: the original bytes are in it.
        links.Clear();
        findings = ParseBookmarkHtml(text, EndMark, links);
    }
    return findings;
}

BookmarkFindings Parse(std::string_view bytes, const std::string& source, BookmarkLinks& links) {
    // UTF-16 (with its byte order mark) goes to the parser as it is, whole
    // units only, with the mark in the same byte order.
    if (bytes.starts_with("\xFF\xFE")) {
        return ParseBookmarkHtml(bytes.substr(0, bytes.size() & ~std::size_t{1}), EndMarkUtf16Le,
                                 links);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return ParseBookmarkHtml(bytes.substr(0, bytes.size() & ~std::size_t{1}), EndMarkUtf16Be,
                                 links);
    }
    // NUL bytes dropped: inside a tag one makes libxml2 stop reading the
    // file, and the book holds none.
    if (bytes.find('\0') != std::string_view::npos) {
        std::string text(bytes);
        std::erase(text, '\0');
        return ParseUtf8(text, source, links);
    }
    return ParseUtf8(bytes, source, links);
}

class LinkList final : public BookmarkLinks {
public:
    std::vector<BookmarkLink> links;

    void Add(std::string_view name, std::string_view url, std::string_view description) override {
        links.push_back({std::string(name), std::string(url), std::string(description)});
    }
    void Clear() override { links.clear(); }
};

} // namespace

void ReadBookmarks(std::string_view bytes, const std::string& source, BookmarkLinks& links) {
    CheckSize(bytes.size(), source);
    const BookmarkFindings findings = Parse(bytes, source, links);
    if (!findings.doctype && !findings.listLink) {
        throw EFichierNonFavoris(source);
    }
}

std::vector<BookmarkLink> ReadBookmarkLinks(std::string_view bytes, const std::string& source) {
    LinkList list;
    ReadBookmarks(bytes, source, list);
    return std::move(list.links);
}
