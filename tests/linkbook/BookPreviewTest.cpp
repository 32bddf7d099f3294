// The first names of a large book, read before the book itself: whole names
// in the book's order, an estimate of its size, and nothing where a glance
// cannot be trusted.
#include "linkbook/BookPreview.h"
#include "platform/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string NameOf(int i) {
    char name[40];
    std::snprintf(name, sizeof name, "Nom du lien num\xE9ro %07d", i);
    return name;
}

// `links` links whose addresses and descriptions vary in length, each line
// ended by `end`.
std::string Book(int links, const std::string& end) {
    std::string bytes;
    for (int i = 0; i < links; ++i) {
        bytes += NameOf(i) + end;
        bytes +=
            "https://exemple.fr/" + std::string(static_cast<std::size_t>(i * 7 % 90), 'p') + end;
        bytes += "Description " + std::string(static_cast<std::size_t>(i * 13 % 120), 'd') + end;
    }
    return bytes;
}

TEST(BookPreview, ShowsWholeFirstNamesAndAboutHowManyLinks) {
    const std::string folder = TestFolder();
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        const int links = 20000; // over 2 MiB
        const std::string path = folder + "/dodev.dat";
        WriteFileBytes(path, Book(links, end));

        const DebutDuLivre few = LireDebutDuLivre(path, 3);
        EXPECT_EQ(few.noms, (std::vector<std::string>{NameOf(0), NameOf(1), NameOf(2)}));

        // Asked for more than the glance holds: every name shown is whole
        // and in its place; the one cut by the glance's end is left out.
        const DebutDuLivre many = LireDebutDuLivre(path, links);
        ASSERT_GT(many.noms.size(), 100u);
        ASSERT_LT(many.noms.size(), 1000u);
        for (std::size_t i = 0; i < many.noms.size(); ++i) {
            ASSERT_EQ(many.noms[i], NameOf(static_cast<int>(i))) << i;
        }
        EXPECT_NEAR(many.liens, links, links / 20);
        EXPECT_EQ(few.liens, many.liens);
    }
}

TEST(BookPreview, CountsExactlyWhereTheTextEndsInTheGlance) {
    const std::string path = TestFolder() + "/dodev.dat";
    // A NUL ends the text: what follows is not part of the book. The last
    // group of one line is a link of its own.
    WriteFileBytes(path, "a\r\nurl a\r\ndesc a\r\nb\r\nurl b\r\ndesc b\r\nc" +
                             std::string(1, '\0') + std::string(3 << 20, 'x'));
    const DebutDuLivre debut = LireDebutDuLivre(path, 10);
    EXPECT_EQ(debut.noms, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(debut.liens, 3);
}

TEST(BookPreview, GivesNothingWhereTheWholeReadMustDecide) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "/small.dat", Book(100, "\r\n"));
    WriteFileBytes(folder + "/utf8.dat", "\xEF\xBB\xBF" + Book(20000, "\r\n"));
    std::filesystem::create_directories(folder + "/folder.dat");
    for (const char* name : {"small.dat", "utf8.dat", "missing.dat", "folder.dat"}) {
        const DebutDuLivre debut = LireDebutDuLivre(folder + "/" + name, 10);
        EXPECT_TRUE(debut.noms.empty()) << name;
        EXPECT_EQ(debut.liens, 0) << name;
    }
    WriteFileBytes(folder + "/large.dat", Book(20000, "\r\n"));
    EXPECT_TRUE(LireDebutDuLivre(folder + "/large.dat", 0).noms.empty());
}

} // namespace
