// Importing bookmark files as browsers write them.
#include "BookLists.h"
#include "bookmarks/BookmarkErrors.h"
#include "bookmarks/BookmarkImport.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

// This line alone makes a text count as a bookmark file, so the cases that begin with it exercise
// the parsing and not the recognition.
const std::string Doctype = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n";

// Imports into an empty book: nothing can be skipped as already there, and the links returned are
// those the text gave, in its order.
std::vector<Link> Imported(const std::string& bytes, ImportResult* result = nullptr) {
    BookLists book;
    const ImportResult r = ImporterFavorisTexte(bytes, "favoris.html", book.lists);
    if (result) {
        *result = r;
    }
    return book.Links();
}

// The book starts with one link so that a refusal can be seen to leave both the links and the
// change mark as they were. When nothing is thrown, "no error" comes back and fails the caller's
// comparison with a readable value. An exception of another family is not caught here and fails
// the test itself.
std::string ErrorOf(const std::string& bytes) {
    BookLists book({{"Garde", "http://garde/", "intacte"}});
    try {
        ImporterFavorisTexte(bytes, "favoris.html", book.lists);
    } catch (const EPlatformError& e) {
        EXPECT_EQ(book.Links(), (std::vector<Link>{{"Garde", "http://garde/", "intacte"}}));
        EXPECT_EQ(book.lists.ListeModifiee, "");
        return e.what();
    }
    return "no error";
}

TEST(ImportFixtures, FirefoxFileWithNestedFoldersEntitiesAndDescriptions) {
    ImportResult result;
    const auto links = Imported(Fixture("firefox.html"), &result);
    const std::vector<Link> expected = {
        {"Obtenir de l'aide", "https://support.mozilla.org/fr/products/firefox", ""},
        {"\xC0 propos de Mozilla", "https://www.mozilla.org/fr/about/",
         "Qui sommes-nous & que faisons-nous ?"},
        // The folder's own <DD> belongs to no link.
        {"R\xE9"
         "cemment marqu\xE9s",
         "place:parent=toolbar_____&sort=12&maxResults=10", ""},
        {"Tartes <sucr\xE9"
         "es> & sal\xE9"
         "es \x96 \xAB\xA0les meilleures\xA0\xBB",
         "https://example.org/recettes?cat=tartes&tri=note",
         "Des recettes faciles, test\xE9"
         "es \x80"},
        {"Exemple", "https://example.com/", ""},
    };
    EXPECT_EQ(links, expected);
    // The "place:" address counts among the five: an address need not be one of the web to be
    // imported.
    EXPECT_EQ(result, (ImportResult{5, 0}));
}

TEST(ImportFixtures, ChromiumAndLowerCaseFiles) {
    EXPECT_EQ(
        Imported(Fixture("chromium.html")),
        (std::vector<Link>{
            {"Debian -- Le syst\xE8me d'exploitation universel", "https://www.debian.org/", ""},
            {"Qt | Outils & biblioth\xE8ques", "https://www.qt.io/", ""},
            {"?? - Wikipedia", "https://ja.wikipedia.org/wiki/%E6%9D%B1%E4%BA%AC", ""},
            // The same URL twice in one file: both were new to the book.
            {"Debian (copie)", "https://www.debian.org/", ""},
        }));
    EXPECT_EQ(Imported(Fixture("lowercase.html")),
              (std::vector<Link>{{"LWN.net", "https://lwn.net/", "Linux Weekly News"},
                                 {"GNU", "https://www.gnu.org/", ""}}));
}

TEST(ImportFixtures, FileCutInTheMiddleGivesTheLinksBeforeTheCut) {
    const auto links = Imported(Fixture("cut.html"));
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links.back().url, "place:parent=toolbar_____&sort=12&maxResults=10");

    // Cut inside a start tag, and right after a complete link.
    const std::string head = Doctype + "<DL><p>\n<DT><A HREF=\"http://a/\">A</A>";
    // The second start tag never ends, so its address may be incomplete and gives no link; the
    // link before it stays.
    EXPECT_EQ(Imported(head + "\n<DT><A HREF=\"http://b").size(), 1u);
    // The list is never closed here, yet the finished link counts.
    EXPECT_EQ(Imported(head).size(), 1u);
}

struct MarkupCase {
    // Serves twice: as the text printed on a failure and as the last part of the test's name.
    // GoogleTest therefore needs it unique within the suite and made of letters and digits,
    // without spaces.
    const char* what;
    std::string body; // inside <DL>
    std::vector<Link> links;
};

// GoogleTest finds this overload through the type's namespace, so it has to stay beside the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const MarkupCase& c, std::ostream* out) {
    *out << c.what;
}

class ImportMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(ImportMarkup, Links) {
    EXPECT_EQ(Imported(Doctype + "<DL><p>\n" + GetParam().body + "\n</DL>\n"), GetParam().links);
}

// NulBytes gives its length, 46, because a std::string built from the bare literal would end at
// the first NUL. The reader drops the NULs: "A", NUL, "B" reads as "AB", and an HREF split by one
// is still an HREF. An address keeps its spaces and capitals while a name has its white space
// folded, and a blank name takes the address. An anchor left open ends where the next one starts,
// so each keeps its own name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMarkup,
    testing::Values(
        MarkupCase{"NameMarkupAndWhiteSpace",
                   "<DT><A HREF=\"u\">\n  <B>Gras</B>\n et  <I>italique</I>\t</A>",
                   {{"Gras et italique", "u", ""}}},
        MarkupCase{"AnchorWithoutHref",
                   "<DT><A NAME=\"x\">rien</A>\n<DT><A HREF=\"u\">oui</A>",
                   {{"oui", "u", ""}}},
        MarkupCase{"LongTextsWithWhiteSpaceAnywhere",
                   "<DT><A HREF=\"u\">  Un nom\t assez long,\n\n  pour qu'on le lise par huit  "
                   "\xC3\xA9t\xC3\xA9  </A>\n<DD>abcdefgh ijklmnop\r\nqrstuvwx\tyz  ",
                   {{"Un nom assez long, pour qu'on le lise par huit \xE9t\xE9", "u",
                     "abcdefgh ijklmnop qrstuvwx yz"}}},
        MarkupCase{"EmptyHrefAndName", "<DT><A HREF=\"\"></A>", {{"", "", ""}}},
        MarkupCase{"NoTitleTakesTheAddress",
                   "<DT><A HREF=\"http://sans-titre/\">  </A>",
                   {{"http://sans-titre/", "http://sans-titre/", ""}}},
        MarkupCase{"UrlKeptAsWritten",
                   "<DT><A HREF=\"  HTTP://x/a b?q=1&amp;r=&#34;2&#34; \">x</A>",
                   {{"x", "  HTTP://x/a b?q=1&r=\"2\" ", ""}}},
        MarkupCase{"DescriptionOnlyRightAfterItsLink",
                   "<DT><A HREF=\"u1\">a</A>\n<DT><H3>Dossier</H3>\n<DD>du dossier\n<DL><p>\n"
                   "<DT><A HREF=\"u2\">b</A>\n<DT><A HREF=\"u3\">c</A>\n<DD>de c\n</DL><p>",
                   {{"a", "u1", ""}, {"b", "u2", ""}, {"c", "u3", "de c"}}},
        MarkupCase{"StrayQuoteInATag",
                   "<Dindows-1252\">\n<DT><A HREF=\"a\">A</A>\n<DT><A HREF=\"b\">B</A>",
                   {{"A", "a", ""}, {"B", "b", ""}}},
        MarkupCase{"NulBytes",
                   std::string("<DT><A HREF=\"a\">A\0B</A>\n<DT><A HR\0EF=\"b\">C</A>", 46),
                   {{"AB", "a", ""}, {"C", "b", ""}}},
        MarkupCase{
            "AnchorsLeftOpen",
            "<DT><A HREF=\"u1\">un<A HREF=\"u2\">deux</A>\n<DT><A HREF=\"u3\">trois\n"
            "<DT><A HREF=\"u4\">quatre</A>",
            {{"un", "u1", ""}, {"deux", "u2", ""}, {"trois", "u3", ""}, {"quatre", "u4", ""}}}),
    [](const auto& info) { return std::string(info.param.what); });

struct CharsetCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
};

void PrintTo(const CharsetCase& c, std::ostream* out) {
    *out << c.what;
}

// ASCII text as UTF-16 little-endian with its byte order mark.
std::string Utf16Le(const std::string& ascii) {
    // Each character is followed by a zero high byte: "A" becomes 41 00. This holds for ASCII
    // alone, which is why the é of the UTF-16 case is written by hand as E9 00. The mark comes
    // first on every call, so a text appended to another must drop its first two bytes, as that
    // case does with substr(2).
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

class ImportCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(ImportCharset, Names) {
    std::vector<std::string> names;
    for (const Link& link : Imported(GetParam().bytes)) {
        names.push_back(link.nom);
    }
    EXPECT_EQ(names, GetParam().names);
}

// Names come out in Windows-1252 whatever the file's encoding: é is C3 A9 in UTF-8, E9 00 in
// UTF-16 and E9 in Windows-1252, and ends as the single byte E9 in each case. A file that names no
// charset is read as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCharset,
    testing::Values(
        CharsetCase{"Utf8WithoutMeta",
                    Doctype + "<DL><DT><A HREF=\"u\">Caf\xC3\xA9 \xE2\x82\xAC</A></DL>",
                    {"Caf\xE9 \x80"}},
        CharsetCase{"Utf8ByteOrderMark",
                    "\xEF\xBB\xBF" + Doctype + "<DL><DT><A HREF=\"u\">Caf\xC3\xA9</A></DL>",
                    {"Caf\xE9"}},
        CharsetCase{"MetaNamesWindows1252",
                    Doctype + "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                              "charset=windows-1252\">\n<DL><DT><A HREF=\"u\">Caf\xE9 \x80</A>\n"
                              "<DT><A HREF=\"v\">\xE0 \xFF</A></DL>",
                    {"Caf\xE9 \x80", "\xE0 \xFF"}},
        // The five bytes Windows-1252 leaves undefined read as themselves.
        CharsetCase{"Windows1252UndefinedBytes",
                    Doctype +
                        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                        "charset=cp1252\">\n<DL><DT><A HREF=\"u\">a\x81\x8D\x8F\x90\x9Dz</A>\n"
                        "<DT><A HREF=\"v\">fin</A></DL>",
                    {"a\x81\x8D\x8F\x90\x9Dz", "fin"}},
        // libxml2 alone would read everything after a bad byte as Latin-1.
        CharsetCase{"BadByteSpoilsNothingElse",
                    Doctype + "<DL><DT><A HREF=\"u\">A\xFF</A>\n"
                              "<DT><A HREF=\"v\">Caf\xC3\xA9</A></DL>",
                    {"A?", "Caf\xE9"}},
        CharsetCase{"Utf16WithByteOrderMark",
                    Utf16Le(Doctype + "<DL><DT><A HREF=\"u\">Caf") + "\xE9" + '\0' +
                        Utf16Le("</A>\n<DT><A HREF=\"v\">Fin</A>").substr(2),
                    {"Caf\xE9", "Fin"}},
        CharsetCase{"NoWindows1252Byte",
                    // One '?' a UTF-16 unit, as Windows converts: two for the emoji.
                    Doctype + "<DL><DT><A HREF=\"u\">\xE6\x9D\xB1 \xF0\x9F\x98\x80</A></DL>",
                    {"? ??"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ImportUrl, CharactersWithoutAnExactByteArePercentEncoded) {
    const auto links = Imported(Doctype + "<DL><DT><A HREF=\"https://ru.wikipedia.org/wiki/"
                                          "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"
                                          "#caf\xC3\xA9\">x</A></DL>");
    ASSERT_EQ(links.size(), 1u);
    // A name may lose a letter to "?", but in an address that would start a query and lead
    // elsewhere. The first Cyrillic letter, D0 9C in UTF-8, is therefore written %D0%9C, while é
    // has a byte of its own and stays E9.
    EXPECT_EQ(links[0].url,
              "https://ru.wikipedia.org/wiki/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0#caf\xE9");
}

TEST(ImportRecognition, WhatIsNotABookmarkFileIsRefusedAndChangesNothing) {
    const std::string message = "Le fichier favoris.html n'est pas un fichier de favoris";
    // The length, 20, keeps the NULs of the header in the string. The anchor at the end shows that
    // a link found in binary data is not enough.
    const std::string png = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20) +
                            std::string(200, '\xA5') + "<a href=x>";
    // The two pages of HTML each hold half of what is looked for: a link outside any list, then a
    // list without a link.
    for (const std::string& bytes : {
             std::string(),
             std::string("Une simple note.\nhttp://example.com/\n"),
             png,
             std::string("<html><body><p><a href=\"http://x/\">x</a></p></body></html>"),
             std::string("<html><body><dl><dt>Terme</dt><dd>d\xC3\xA9"
                         "finition</dd></dl>"),
         }) {
        EXPECT_EQ(ErrorOf(bytes), message) << testing::PrintToString(bytes);
    }
}

TEST(ImportRecognition, DoctypeOrAListLinkIsEnough) {
    // Starting from -1, the zeros compared below can come only from the import.
    ImportResult result{-1, -1};
    EXPECT_TRUE(
        Imported(Doctype + "<TITLE>Bookmarks</TITLE>\n<DL><p>\n</DL><p>\n", &result).empty());
    EXPECT_EQ(result, (ImportResult{0, 0}));
    EXPECT_EQ(Imported("<html><body><dl><dt><a href=\"http://x/\">x</a></dl>"),
              (std::vector<Link>{{"x", "http://x/", ""}}));
}

TEST(ImportFile, ReadsAFileAndRefusesWhatCannotBeRead) {
    BookLists book;
    EXPECT_EQ(ImporterFavoris(FixturePath("lowercase.html"), book.lists), (ImportResult{2, 0}));

    const std::string folder = TestHome() + "/import-file";
    WriteFileBytes(folder + "/texte.txt", "rien\n");
    // A missing file and a folder are refused alike, with the error of a file that cannot be
    // opened.
    for (const std::string& path : {folder + "/absent.html", folder}) {
        try {
            ImporterFavoris(path, book.lists);
            ADD_FAILURE() << path;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + path);
        }
    }
    // This file opens and is refused for its content, hence another exception, whose message
    // carries the whole path.
    try {
        ImporterFavoris(folder + "/texte.txt", book.lists);
        ADD_FAILURE();
    } catch (const EFichierNonFavoris& e) {
        EXPECT_EQ(e.what(), "Le fichier " + folder + "/texte.txt n'est pas un fichier de favoris");
    }
    // Still the two links of the first import: none of the three refusals added or removed one.
    EXPECT_EQ(book.Links().size(), 2u);
}

// A file of megabytes is read without a copy of its own and checked for
// UTF-8 while it is parsed; a bad byte in it then makes a second reading,
// which must not leave the first one's links behind.
TEST(ImportFile, ALargeFileWithABadByteImportsEachLinkOnce) {
    // At about 140 bytes an entry this makes nearly 3 million bytes.
    const int count = 20'000;
    const auto url = [](int i) { return "http://exemple.org/" + std::to_string(i); };
    std::string bytes = Doctype + "<DL><p>\n";
    for (int i = 0; i < count; ++i) {
        bytes += "<DT><A HREF=\"" + url(i) + "\">Lien num\xC3\xA9ro " + std::to_string(i) +
                 "</A>\n<DD>Une description assez longue pour que le fichier fasse des "
                 "m\xC3\xA9gaoctets, " +
                 std::to_string(i) + "\n";
    }
    bytes += "</DL>\n";
    const std::string path = TestHome() + "/import-large/favoris.html";
    for (const bool badByte : {false, true}) {
        std::string file = bytes;
        if (badByte) {
            const std::size_t at = file.find("Lien num\xC3\xA9ro 15000<");
            // The ten bytes replaced are "Lien num" and the two of é; nine take their place. A
            // lone E9 before "r" is not valid UTF-8, and it lies three quarters of the way in,
            // after thousands of links have been read.
            file.replace(at, 10, "Lien num\xE9"); // a Windows-1252 byte
        }
        WriteFileBytes(path, file);
        // The book already holds the address of link 7, so that one is skipped: 19,999 are added,
        // and with "Avant" the book has 20,000 again. Links left over from a first reading would
        // break these counts.
        BookLists book({{"Avant", url(7), "d\xE9j\xE0 l\xE0"}});
        EXPECT_EQ(ImporterFavoris(path, book.lists), (ImportResult{count - 1, 1}));
        const std::vector<Link> links = book.Links();
        ASSERT_EQ(links.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(links[0], (Link{"Avant", url(7), "d\xE9j\xE0 l\xE0"}));
        // "Avant" has index 0 and links 0 to 6 have 1 to 7. As link 7 is skipped, link 8 lands at
        // index 8, and from there on index and number agree, which the check of 15000 relies on.
        EXPECT_EQ(links[8], (Link{"Lien num\xE9ro 8", url(8),
                                  "Une description assez longue pour que le fichier fasse des "
                                  "m\xE9gaoctets, 8"}));
        // The bad byte costs one "?" in its own name. The number after it is intact.
        EXPECT_EQ(links[15000].nom, badByte ? "Lien num?ro 15000" : "Lien num\xE9ro 15000");
        EXPECT_EQ(links.back().url, url(count - 1));
    }
}

TEST(ImportDuplicates, UrlsAlreadyInTheBookAreSkippedAndCounted) {
    const std::vector<Link> before = {{"Ancien", "http://a/", "garde"}, {"Autre", "http://b/", ""}};
    BookLists book(before);
    const std::string file = Doctype + "<DL>\n"
                                       "<DT><A HREF=\"http://a/\">Nouveau nom</A><DD>autre\n"
                                       "<DT><A HREF=\"http://c/\">C</A>\n"
                                       "<DT><A HREF=\"HTTP://B/\">B en capitales</A>\n"
                                       "<DT><A HREF=\"http://b/\">B</A>\n"
                                       "<DT><A HREF=\"http://c/\">C encore</A>\n"
                                       "</DL>\n";
    EXPECT_EQ(ImporterFavorisTexte(file, "f", book.lists), (ImportResult{3, 2}));
    // The links already there keep their name and description; the new ones follow in the order of
    // the file.
    std::vector<Link> expected = before;
    expected.push_back({"C", "http://c/", ""});
    expected.push_back({"B en capitales", "HTTP://B/", ""});
    expected.push_back({"C encore", "http://c/", ""});
    EXPECT_EQ(book.Links(), expected);
    EXPECT_EQ(book.lists.ListeModifiee, "oui");

    // Again: everything is there now, and the book does not count as changed.
    // Nor does the window's list hear of a change (which would drop its
    // selection and its search's index).
    struct Resets : IStringsObserver {
        int count = 0;
        void Resetting() override { ++count; }
    } resets;
    // Attached after the first import, whose changes must not be counted.
    book.nom.Attach(resets);
    // Cleared so that a mark set by the second import would show.
    book.lists.ListeModifiee.clear();
    EXPECT_EQ(ImporterFavorisTexte(file, "f", book.lists), (ImportResult{0, 5}));
    EXPECT_EQ(book.Links(), expected);
    EXPECT_EQ(book.lists.ListeModifiee, "");
    EXPECT_EQ(resets.count, 0);
    // The observer is declared after the book and so destroyed before it; detaching keeps the list
    // from outliving an observer it still knows.
    book.nom.Detach(resets);
}

// A list that runs out of memory at its n-th append.
class FailingList : public TStringList {
public:
    explicit FailingList(int appendsBeforeFailure) : appendsLeft_(appendsBeforeFailure) {}
    void Add(std::string_view text) override {
        // The count is compared before it is lowered: with 2, the first two appends pass and the
        // third throws. It is then -1, so later appends would pass again.
        if (appendsLeft_-- == 0) {
            throw std::bad_alloc();
        }
        TStringList::Add(text);
    }

private:
    int appendsLeft_;
};

TEST(ImportFailure, AFailedAppendTakesBackWhatItAdded) {
    TStringList nom, url, temp;
    FailingList description(2); // the original link's, then the first new one's
    TLinkBook lists{nom, url, description, temp};
    TStringList* const all[] = {&nom, &url, &description};
    // Entry i of the three lists makes one link, so they must start with the same length. This
    // also uses up the first of the two appends allowed.
    for (TStringList* list : all) {
        list->Add("avant");
    }
    const std::string file = Doctype + "<DL><DT><A HREF=\"a\">a</A><DT><A HREF=\"b\">b</A>"
                                       "<DT><A HREF=\"c\">c</A></DL>";
    // Link "a" is stored whole, then "b" fails on its description. Taking back only the link under
    // way would leave "a" behind, so the import has to return to the length each list had at its
    // start.
    EXPECT_THROW(ImporterFavorisTexte(file, "f", lists), std::bad_alloc);
    for (const TStringList* list : all) {
        EXPECT_EQ(list->Lines(), std::vector<std::string>{"avant"});
    }
    // The book is as before, so it must not ask to be saved.
    EXPECT_EQ(lists.ListeModifiee, "");
}

} // namespace
