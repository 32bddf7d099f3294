/*
 * Turns plain rows of text or links into the lists the book works on, and reads those lists back
 * as links so that tests can compare whole books.
 */
#include "BookFixture.h"

#include "platform/testing/TempHome.h"

TStringList ListOf(const std::vector<std::string>& lines) {
    TStringList list;
    for (const auto& line : lines) {
        list.Add(line);
    }
    return list;
}

void BookTest::SetUp() {
    folder = TestFolder();
    book.FichierDodev = folder + "/dodev.dat";
}

void BookTest::SetBook(const std::vector<Link>& links) {
    nom.Clear();
    url.Clear();
    description.Clear();
    for (const Link& link : links) {
        nom.Add(link.nom);
        url.Add(link.url);
        description.Add(link.description);
    }
}

std::vector<Link> BookTest::Book() const {
    // The same index in the three lists makes one link, so unequal counts are reported before the
    // loop, which is bounded by nom alone.
    EXPECT_EQ(nom.Count(), url.Count());
    EXPECT_EQ(nom.Count(), description.Count());
    std::vector<Link> links;
    for (int i = 0; i < nom.Count(); ++i) {
        links.push_back(
            {std::string(nom.Get(i)), std::string(url.Get(i)), std::string(description.Get(i))});
    }
    return links;
}
