// Two writers' books merged: what each side added, deleted and changed,
// against the book both started from.
#include "linkbook/Fusion.h"
#include "BookFixture.h"
#include "platform/core/Files.h"
#include "platform/core/TStringList.h"
#include "platform/testing/BookLink.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A book of links on three plain lists.
struct Livre {
    TStringList nom, url, description;
    explicit Livre(const std::vector<Link>& links) {
        for (const Link& link : links) {
            nom.Add(link.nom);
            url.Add(link.url);
            description.Add(link.description);
        }
    }
    ListesDeLiens Listes() const { return {nom, url, description}; }
};

std::vector<Link> Fusion(const std::vector<Link>& base, const std::vector<Link>& fichier,
                         const std::vector<Link>& livre) {
    const Livre b(base), f(fichier), l(livre);
    std::vector<Link> out;
    for (const LienVu& lien : FusionnerLivres(b.Listes(), f.Listes(), l.Listes())) {
        out.push_back(
            {std::string(lien.Nom), std::string(lien.Url), std::string(lien.Description)});
    }
    return out;
}

const Link A{"A", "http://a", "a"};
const Link B{"B", "http://b", "b"};
const Link C{"C", "http://c", "c"};
const Link D{"D", "http://d", "d"};
const Link E{"E", "http://e", "e"};
Link Url(Link link, const std::string& url) {
    link.url = url;
    return link;
}

TEST(Fusion, EachSidesAdditionsDeletionsAndChanges) {
    struct Case {
        const char* what;
        std::vector<Link> base, fichier, livre, expected;
    };
    const Case cases[] = {
        {"nothing changed", {A, B}, {A, B}, {A, B}, {A, B}},
        {"added on both sides: the file's, then the book's", {A}, {A, B}, {A, C}, {A, B, C}},
        {"added in the file's middle, where it was put",
         {A, B},
         {A, D, B},
         {A, B, C},
         {A, D, B, C}},
        {"deleted in the file", {A, B, C}, {A, C}, {A, B, C}, {A, C}},
        {"deleted in the book", {A, B, C}, {A, B, C, D}, {A, C}, {A, C, D}},
        {"deleted on both sides", {A, B}, {A}, {A}, {A}},
        {"changed in the file",
         {A, B},
         {A, Url(B, "http://b2")},
         {A, B, C},
         {A, Url(B, "http://b2"), C}},
        {"changed in the book",
         {A, B},
         {A, B, D},
         {A, Url(B, "http://b3")},
         {A, Url(B, "http://b3"), D}},
        {"changed alike on both sides",
         {A, B},
         {Url(A, "http://x"), B},
         {Url(A, "http://x"), B},
         {Url(A, "http://x"), B}},
        {"changed differently: both versions kept",
         {A, B},
         {Url(A, "http://f"), B},
         {Url(A, "http://l"), B},
         {Url(A, "http://f"), Url(A, "http://l"), B}},
        {"deleted in the file, changed in the book: the change kept",
         {A, B},
         {B},
         {Url(A, "http://l"), B},
         {B, Url(A, "http://l")}},
        {"changed in the file, deleted in the book: the change kept",
         {A, B},
         {Url(A, "http://f"), B},
         {B},
         {Url(A, "http://f"), B}},
        {"duplicates pair in order", {A, A, B}, {A, B}, {A, A, B, C}, {A, B, C}},
        {"a duplicate added on each side", {A}, {A, A}, {A, A}, {A, A, A}},
        {"the file reordered: its order", {A, B, C}, {C, B, A}, {A, B, C, D}, {C, B, A, D}},
        {"an empty base: both books whole", {}, {A, B}, {C, A}, {A, B, C, A}},
        {"an empty file: everything deleted there", {A, B}, {}, {A, B, E}, {E}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fusion(c.base, c.fichier, c.livre), c.expected) << c.what;
    }
}

// A side that changed nothing takes the other side's book whole; a merge
// merged again changes nothing.
TEST(Fusion, ASideThatChangedNothingTakesTheOther) {
    const std::vector<Link> base = {A, B, C};
    const std::vector<Link> merged =
        Fusion(base, {A, Url(B, "http://b2"), D}, {Url(A, "http://a2"), B, C, E});
    EXPECT_EQ(merged, (std::vector<Link>{Url(A, "http://a2"), Url(B, "http://b2"), D, E}));
    EXPECT_EQ(Fusion(merged, merged, merged), merged);
    EXPECT_EQ(Fusion(base, base, merged), merged);
    EXPECT_EQ(Fusion(base, merged, base), merged);
}

} // namespace

namespace {

class SuiviTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        WriteFileBytes(book.FichierDodev, Base);
        book.ChargerFichierDemarrage();
    }
    const std::string Base = "A\r\nhttp://a\r\na\r\nB\r\nhttp://b\r\nb\r\n";
    const std::string TheirsAddedC = Base + "C\r\nhttp://c\r\nc\r\n";
};

// A book with nothing unsaved follows the file; one with unsaved changes
// takes the file's changes too and stays modified.
TEST_F(SuiviTest, TheBookFollowsItsFile) {
    EXPECT_EQ(book.SuivreFichier(), TLinkBook::Suivi::Rien) << "nothing changed";

    WriteFileBytes(book.FichierDodev, TheirsAddedC);
    EXPECT_EQ(book.SuivreFichier(), TLinkBook::Suivi::Relu);
    EXPECT_EQ(Book(), (std::vector<Link>{
                          {"A", "http://a", "a"}, {"B", "http://b", "b"}, {"C", "http://c", "c"}}));
    EXPECT_EQ(book.ListeModifiee, "");

    book.EffacerLien(0);
    book.AjouterLien("D", "http://d", "d");
    WriteFileBytes(book.FichierDodev, TheirsAddedC + "E\r\nhttp://e\r\ne\r\n");
    EXPECT_EQ(book.SuivreFichier(), TLinkBook::Suivi::Fusionne);
    const std::vector<Link> merged = {{"B", "http://b", "b"},
                                      {"C", "http://c", "c"},
                                      {"E", "http://e", "e"},
                                      {"D", "http://d", "d"}};
    EXPECT_EQ(Book(), merged);
    EXPECT_EQ(book.ListeModifiee, Oui);

    // The save writes the merge without a question: the file is the one
    // merged with.
    book.SauverListes();
    EXPECT_EQ(
        ReadFileBytes(book.FichierDodev),
        "B\r\nhttp://b\r\nb\r\nC\r\nhttp://c\r\nc\r\nE\r\nhttp://e\r\ne\r\nD\r\nhttp://d\r\nd\r\n");
}

// Links added at the end, then another change: the merge still compares
// with the book as it was read, neither the added link nor the deleted one
// taken for the other side's doing.
TEST_F(SuiviTest, AddedLinksThenOtherChangesMergeAgainstTheBookAsRead) {
    book.AjouterLien("D", "http://d", "d");
    WriteFileBytes(book.FichierDodev, TheirsAddedC);
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), TheirsAddedC + "D\r\nhttp://d\r\nd\r\n");

    book.AjouterLien("E", "http://e", "e");
    book.EffacerLien(0);
    WriteFileBytes(book.FichierDodev, TheirsAddedC + "D\r\nhttp://d\r\nd\r\nF\r\nhttp://f\r\nf\r\n");
    EXPECT_EQ(book.SuivreFichier(), TLinkBook::Suivi::Fusionne);
    EXPECT_EQ(Book(), (std::vector<Link>{{"B", "http://b", "b"},
                                         {"C", "http://c", "c"},
                                         {"D", "http://d", "d"},
                                         {"F", "http://f", "f"},
                                         {"E", "http://e", "e"}}));
}

// Nothing is read half-way, and a vanished file is no empty book.
TEST_F(SuiviTest, WhatCannotBeTakenIsLeftAlone) {
    book.AjouterLien("D", "http://d", "d");
    std::filesystem::remove(book.FichierDodev);
    EXPECT_EQ(book.SuivreFichier(), TLinkBook::Suivi::Rien);
    WriteFileBytes(book.FichierDodev, std::string("A\r\nhttp://\0a\r\n", 14));
    EXPECT_EQ(book.SuivreFichier(), TLinkBook::Suivi::Rien);
    EXPECT_EQ(book.Count(), 3);
    // The save then stops, as for any file another program wrote.
    EXPECT_THROW(book.SauverListes(), EFichierModifie);
}

// Another writer's file met at save time is merged, not refused.
TEST_F(SuiviTest, ASaveMergesWhatAnotherWriterSaved) {
    book.ModifierUrl(1, "http://b2");
    WriteFileBytes(book.FichierDodev, TheirsAddedC);
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev),
              "A\r\nhttp://a\r\na\r\nB\r\nhttp://b2\r\nb\r\nC\r\nhttp://c\r\nc\r\n");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), TheirsAddedC);
}

} // namespace
