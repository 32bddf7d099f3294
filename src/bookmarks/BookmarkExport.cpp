#include "BookmarkExport.h"

#include "BookmarkErrors.h"
#include "linkbook/BookText.h"
#include "linkbook/UrlScheme.h"
#include "platform/core/SafeWrite.h"

#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view Header[] = {
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
    "<!-- This is an automatically generated file.",
    "     It will be read and overwritten.",
    "     DO NOT EDIT! -->",
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
    "<TITLE>Bookmarks</TITLE>",
    "<H1>Bookmarks</H1>",
    "<DL><p>",
};
constexpr std::string_view Footer = "</DL><p>";

// A book text as UTF-8 with the characters markup gives a meaning escaped;
// in an attribute value the quote too.
void AppendEscaped(std::string& out, std::string_view bookText, bool attribute) {
    for (const char c : Utf8FromBookText(bookText)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

// Hands the file's lines, in order, to `line`.
template <typename Line> void ForEachLine(const TLinkBook& book, Line line) {
    for (const std::string_view header : Header) {
        line(header);
    }
    std::string text;
    for (int i = 0; i < book.ListNom.Count(); ++i) {
        text = "    <DT><A HREF=\"";
        // As the program opens it: a browser skips an address without a
        // scheme, such as "www.…".
        AppendEscaped(text, AdresseOuverte(book.ListUrl.Get(i)), true);
        text += "\">";
        AppendEscaped(text, book.ListNom.Get(i), false);
        text += "</A>";
        line(text);
        if (const std::string_view description = book.ListDescription.Get(i);
            !description.empty()) {
            text = "    <DD>";
            AppendEscaped(text, description, false);
            line(text);
        }
    }
    line(Footer);
}

} // namespace

std::string TexteFavoris(const TLinkBook& book) {
    std::string bytes;
    ForEachLine(book, [&](std::string_view line) {
        bytes += line;
        bytes += "\r\n";
    });
    return bytes;
}

void ExporterLiens(const TLinkBook& book, const std::string& path) {
    std::error_code error;
    if (!book.FichierDodev.empty() && std::filesystem::equivalent(path, book.FichierDodev, error)) {
        throw EExportSurFichierDodev(path);
    }
    // Written as the data file is, whole or not at all (no backup kept).
    ReplaceFileContents(path, [&book](FileSink& sink) {
        ForEachLine(book, [&sink](std::string_view line) {
            sink.Write(line);
            sink.Write("\r\n");
        });
    });
}
