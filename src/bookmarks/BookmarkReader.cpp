#include "BookmarkReader.h"

#include "BookmarkErrors.h"
#include "BookmarkParser.h"
#include "platform/core/Utf8.h"

#include <climits>
#include <string>
#include <utility>

namespace {

// Follows the file's bytes so that the parser never reaches the end right
// after the file's last end tag: only what the end cut off is at the end.
constexpr std::string_view EndMark = "<!---->";

// Room for the mark and the replacement characters' growth is checked
// against the parser's limit once the text is ready.
void CheckSize(std::size_t size, const std::string& source) {
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw EFichierFavorisTropGrand(source);
    }
}

// UTF-16 (with its byte order mark) goes to the parser as it is, with the
// mark in the same byte order.
void AddUtf16EndMark(std::string& text) {
    const bool littleEndian = text[0] == '\xFF';
    text.resize(text.size() & ~std::size_t{1});
    for (const char c : EndMark) {
        text += littleEndian ? c : '\0';
        text += littleEndian ? '\0' : c;
    }
}

BookmarkFindings Parse(std::string&& text, const std::string& source) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        AddUtf16EndMark(text);
        CheckSize(text.size(), source);
        return ParseBookmarkHtml(text);
    }
    // NUL bytes dropped: inside a tag one makes libxml2 stop reading the
    // file, and the book holds none.
    if (text.find('\0') != std::string::npos) {
        std::erase(text, '\0');
    }
    text += EndMark;
    CheckSize(text.size(), source);
    if (IsValidUtf8(text)) {
        return ParseBookmarkHtml(text);
    }
    // libxml2 would read everything after the first bad byte as Latin-1; a
    // UTF-8 file keeps its charset, with U+FFFD for what is broken.
    const std::string repaired = RepairUtf8(text);
    CheckSize(repaired.size(), source);
    BookmarkFindings findings = ParseBookmarkHtml(repaired);
    if (findings.otherCharset) {
        // Its META names another charset: the original bytes are in it.
        findings = ParseBookmarkHtml(text);
    }
    return findings;
}

} // namespace

std::vector<BookmarkLink> ReadBookmarkLinks(std::string&& bytes, const std::string& source) {
    CheckSize(bytes.size(), source);
    BookmarkFindings findings = Parse(std::move(bytes), source);
    if (!findings.doctype && !findings.listLink) {
        throw EFichierNonFavoris(source);
    }
    return std::move(findings.links);
}

std::vector<BookmarkLink> ReadBookmarkLinks(std::string_view bytes, const std::string& source) {
    CheckSize(bytes.size(), source);
    return ReadBookmarkLinks(std::string(bytes), source);
}
