// Writing the book as a bookmark file, and reading it back.
#include "BookLists.h"
#include "bookmarks/BookmarkErrors.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkImport.h"
#include "bookmarks/BookmarkReader.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(Export, WritesTheStandardFormatEscaped) {
    BookLists book({{"A & B <i>", "http://a/?x=1&y=\"2\"", "desc <1> & \"2\""},
                    {"Caf\xE9 \x80", "http://b/", ""}});
    EXPECT_EQ(TexteFavoris(book.lists),
              "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
              "<!-- This is an automatically generated file.\r\n"
              "     It will be read and overwritten.\r\n"
              "     DO NOT EDIT! -->\r\n"
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
              "<TITLE>Bookmarks</TITLE>\r\n"
              "<H1>Bookmarks</H1>\r\n"
              "<DL><p>\r\n"
              "    <DT><A HREF=\"http://a/?x=1&amp;y=&quot;2&quot;\">A &amp; B &lt;i&gt;</A>\r\n"
              "    <DD>desc &lt;1&gt; &amp; \"2\"\r\n"
              "    <DT><A HREF=\"http://b/\">Caf\xC3\xA9 \xE2\x82\xAC</A>\r\n"
              "</DL><p>\r\n");
}

TEST(Export, WhatItWritesImportsBackIdentically) {
    const std::vector<Link> links = {
        {"Caf\xE9 & th\xE9", "http://x/?a=1&b=\"2\"&c=<3>", "<script>alert(1)</script>"},
        {"-", "http://vide/", ""},
        {"Deux fois", "http://d/", "m\xEAme lien"},
        {"Deux fois", "http://d/", "m\xEAme lien"},
        {"\x80 \x81 \x8D \x8F \x90 \x9D \xA0 \xFF", "http://\xE9t\xE9.fr/\xE0?q=\x80",
         "&amp; &#39;"},
        {"'apostrophes' et \"guillemets\"", "javascript:alert('x')", "a > b"},
    };
    BookLists book(links);
    BookLists copy;
    EXPECT_EQ(ImporterFavorisTexte(TexteFavoris(book.lists), "export", copy.lists),
              (ImportResult{static_cast<int>(links.size()), 0}));
    EXPECT_EQ(copy.Links(), links);
}

// A browser skips an address without a scheme: each is written as the
// program opens it, so that every link reaches the browser.
TEST(Export, EveryAddressCarriesItsScheme) {
    BookLists book({{"Zorlaque", "www.zorlaque.example/programmation/", ""},
                    {"Nu", "perso.example/page", ""},
                    {"Fichier", "/home/moi/page.html", ""},
                    {"Disque", "c:\\pages\\index.html", ""},
                    {"Gardé", "https://a.example/", ""},
                    {"Vide", "", ""}});
    const std::vector<BookmarkLink> read = ReadBookmarkLinks(TexteFavoris(book.lists), "export");
    std::vector<std::string> hrefs;
    for (const BookmarkLink& link : read) {
        hrefs.push_back(link.url);
    }
    EXPECT_EQ(hrefs, (std::vector<std::string>{
                         "http://www.zorlaque.example/programmation/", "http://perso.example/page",
                         "file:///home/moi/page.html", "file:///c:/pages/index.html",
                         "https://a.example/", "http://"}));
}

TEST(Export, FileHoldsTheSameBytesAndAFailedWriteSaysWhere) {
    BookLists book({{"Nom", "http://n/", "Description"}});
    const std::string path = TestHome() + "/export/liens.html";
    WriteFileBytes(path, "ancien contenu");
    ExporterLiens(book.lists, path);
    EXPECT_EQ(ReadFileBytes(path), TexteFavoris(book.lists));

    // Never over the book's own data file, however it is named.
    book.lists.FichierDodev = TestHome() + "/export/dodev.dat";
    WriteFileBytes(book.lists.FichierDodev, "Nom\r\nhttp://n/\r\n\r\n");
    const std::string sameFile = TestHome() + "/export/../export/dodev.dat";
    try {
        ExporterLiens(book.lists, sameFile);
        ADD_FAILURE();
    } catch (const EExportSurFichierDodev& e) {
        EXPECT_EQ(e.what(),
                  "Impossible d'exporter dans " + sameFile + " : c'est le fichier des liens");
    }
    EXPECT_EQ(ReadFileBytes(book.lists.FichierDodev), "Nom\r\nhttp://n/\r\n\r\n");

    const std::string missing = TestHome() + "/pas-de-dossier/liens.html";
    try {
        ExporterLiens(book.lists, missing);
        ADD_FAILURE();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + missing);
    }
}

} // namespace
