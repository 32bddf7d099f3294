/*
 * Checks how a book of links travels between its data file, the staging list temp and three
 * parallel lists of names, addresses and descriptions. A file is plain lines, and RemplirListes
 * deals them out in threes, so a link is known only by its position. The save tests compare exact
 * bytes and also read the log of beeps and pauses and the modified flag, which show whether a save
 * counted as done. The start-up tests then cover a missing file, a file in UTF-8 and a plain
 * existing one.
 */
#include "linkbook/LinkBook.h"
#include "BookFixture.h"
#include "common/MakerAddresses.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
using Log = std::vector<std::string>;

class RemplirListesTest : public BookTest {};

// Line i goes to list i % 3 of link i / 3, and a last link cut short gets empty fields: with four
// lines, the fourth is the name of a second link whose address and description are "".
TEST_F(RemplirListesTest, GroupsLinesInThreesReplacingTheBook) {
    struct Case {
        const char* what;
        Lines lines;
        std::vector<Link> links;
    };
    const Case cases[] = {
        {"no lines", {}, {}},
        {"two links",
         {"n1", "u1", "d1", "n2", "u2", "d2"},
         {{"n1", "u1", "d1"}, {"n2", "u2", "d2"}}},
        {"empty fields", {"", "", "", "n", "", "d"}, {{"", "", ""}, {"n", "", "d"}}},
        {"one line left over", {"n1", "u1", "d1", "n2"}, {{"n1", "u1", "d1"}, {"n2", "", ""}}},
        {"two lines left over",
         {"n1", "u1", "d1", "n2", "u2"},
         {{"n1", "u1", "d1"}, {"n2", "u2", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stale link must be gone afterwards, which shows that filling replaces the book and
        // does not add to it.
        SetBook({{"stale", "stale", "stale"}});
        temp.Clear();
        for (const auto& line : c.lines) {
            temp.Add(line);
        }
        book.ListeModifiee = Oui;
        // Called twice on purpose: the second call must give the same book, neither doubling the
        // links nor finding temp used up by the first.
        book.RemplirListes();
        book.RemplirListes();
        EXPECT_EQ(Book(), c.links);
        EXPECT_EQ(temp.Lines(), c.lines);
        // Filling the lists is no edit and no save, so the flag keeps the value it had.
        EXPECT_EQ(book.ListeModifiee, Oui);
    }
}

TEST_F(RemplirListesTest, BlankLineInTheFileShiftsEveryLaterField) {
    // The blank second line counts as an address, so "u1" becomes a description and "d1" the next
    // name. The seven lines make three links, the last with only a name.
    WriteFileBytes(book.FichierDodev, "n1\r\n\r\nu1\r\nd1\r\nn2\r\nu2\r\nd2\r\n");
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "", "u1"}, {"d1", "n2", "u2"}, {"d2", "", ""}}));
}

// A list that logs the calls that matter to a list shown on screen.
class ScreenList : public TStringList {
public:
    // Holds the calls in order, so that a test can compare the whole sequence and not just the
    // final content.
    Log calls;
    void BeginUpdate() override { calls.push_back("Begin"); }
    void EndUpdate() override { calls.push_back("End"); }
    void Clear() override {
        calls.push_back("Clear");
        TStringList::Clear();
    }
    void Reserve(int count) override {
        calls.push_back("Reserve " + std::to_string(count));
        TStringList::Reserve(count);
    }
    void Add(std::string_view text) override {
        calls.push_back("Add");
        TStringList::Add(text);
    }
    // Logged under the same word as Add, so the expected sequence does not depend on which of the
    // two ways is used to add a line.
    void AddLineOf(const TStringList& source, int index) override {
        calls.push_back("Add");
        TStringList::AddLineOf(source, index);
    }
};

TEST_F(RemplirListesTest, SharedLinesOutliveTheStagingList) {
    // The book may share the text of its lines with temp. The steps below empty, refill, change
    // and replace temp, and the book must not lose or change a line through any of them.
    WriteFileBytes(book.FichierDodev, "n1\r\nu1\r\nd1\r\n");
    temp.LoadFromFile(book.FichierDodev);
    book.RemplirListes();
    temp.Clear();
    temp.Add(std::string(100000, 'x')); // new blocks where the old ones were
    temp.LoadFromFile(book.FichierDodev);
    // Changes the staging line before the second fill, so the book has to show "autre" for the
    // name while the other two fields come from the file as read again.
    temp.Put(0, "autre");
    book.RemplirListes();
    // Drops the staging list's lines altogether before the book is compared, so a book that only
    // pointed into them would fail here.
    temp = TStringList();
    EXPECT_EQ(Book(), (std::vector<Link>{{"autre", "u1", "d1"}}));
}

TEST_F(RemplirListesTest, EachListChangesInsideOneUpdate) {
    ScreenList screenNom, screenUrl, screenDescription;
    // This second book shares the fixture's temp but shows its links on the three logging lists.
    TLinkBook onScreen{screenNom, screenUrl, screenDescription, temp};
    for (const char* line : {"n1", "u1", "d1", "n2"}) {
        temp.Add(line);
    }
    onScreen.RemplirListes();
    // Four lines make two links, the last one incomplete, so each list reserves 2 and adds twice.
    // Clearing inside the update lets a visible list be redrawn once, without first showing itself
    // empty.
    const Log expected = {"Begin", "Clear", "Reserve 2", "Add", "Add", "End"};
    EXPECT_EQ(screenNom.calls, expected);
    EXPECT_EQ(screenUrl.calls, expected);
    EXPECT_EQ(screenDescription.calls, expected);
}

TEST_F(SauverListesTest, WritesThreeLinesPerLinkThenBeepsThenPauses) {
    SetBook({{"Kyo", "http://kyo.example/", ""}, {"", "", "d"}});
    book.ListeModifiee = Oui;
    book.SauverListes();
    // Empty fields are written as empty lines; leaving one out would shift each later field, since
    // nothing but the position tells them apart.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "Kyo\r\nhttp://kyo.example/\r\n\r\n\r\n\r\nd\r\n");
    // The order counts: the beep comes before the pause, and both are logged only by a save that
    // went through.
    EXPECT_EQ(services.log, (Log{"Beep 0", "Sleep 100"}));
    EXPECT_EQ(book.ListeModifiee, "");
    EXPECT_EQ(temp.Count(), 0);
    EXPECT_EQ(Book(), (std::vector<Link>{{"Kyo", "http://kyo.example/", ""}, {"", "", "d"}}));
}

TEST_F(SauverListesTest, BookComesBackByteForByte) {
    // Every byte the file can hold, spread over the three fields, beside
    // empty fields and a duplicate link.
    std::string bytes;
    // Byte 0 and the two line end bytes are left out, which leaves 255 - 2 = 253 bytes, cut into
    // fields of 84, 84 and 85.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') {
            bytes += static_cast<char>(b);
        }
    }
    const std::vector<Link> links = {
        {bytes.substr(0, 84), bytes.substr(84, 84), bytes.substr(168)},
        {"", "", ""},
        {"same", "www.same.example", "\xC9t\xE9 \x80"},
        {"same", "www.same.example", "\xC9t\xE9 \x80"},
        {"", "", "last"},
    };
    SetBook(links);
    book.SauverListes();

    std::size_t size = 0;
    for (const Link& link : links) {
        // The 6 is three line ends of two bytes each, so a link with three empty fields still
        // takes 6 bytes.
        size += link.nom.size() + link.url.size() + link.description.size() + 6;
    }
    EXPECT_EQ(fs::file_size(book.FichierDodev), size);

    // Empties the book first, so that the links compared below can only have come from the file.
    SetBook({});
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), links);
    EXPECT_EQ(temp.Count(), 0);
}

TEST_F(SauverListesTest, EmptyBookIsAZeroByteFileWithAPauseButNoBeep) {
    WriteFileBytes(book.FichierDodev, "old\r\nlink\r\nhere\r\n");
    book.ListeModifiee = Oui;
    // Nothing refuses an empty book here: the three old lines are replaced by a file of zero
    // bytes, and the flag is cleared as after any save.
    book.SauverListes();
    EXPECT_TRUE(fs::is_regular_file(book.FichierDodev));
    EXPECT_EQ(fs::file_size(book.FichierDodev), 0u);
    EXPECT_EQ(services.log, Log{"Sleep 100"});
    EXPECT_EQ(book.ListeModifiee, "");

    SetBook({{"stale", "", ""}});
    // A file of zero bytes is an existing, empty book: it must load as no links and not bring back
    // the default link of a first run.
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), std::vector<Link>{});
}

TEST_F(SauverListesTest, FailedWriteChangesNothingAndMakesNoSoundOrPause) {
    const std::vector<Link> links = {{std::string(2000, 'n'), "u", "d"}};

    SetBook(links);
    book.ListeModifiee = Oui;

    SCOPED_TRACE("folder missing");
    // The folder does not exist, so the save fails before any byte is written.
    book.FichierDodev = folder + "/gone/dodev.dat";
    EXPECT_EQ(MessageOf<EFCreateError>([&] { book.SauverListes(); }),
              "Cannot create file " + book.FichierDodev);
    EXPECT_EQ(services.log, Log{});
    EXPECT_EQ(book.ListeModifiee, Oui);

    SCOPED_TRACE("empty book, folder missing");
    // An empty book has nothing to write, but the file must still be created, so the missing
    // folder has to be reported in the same way.
    SetBook({});
    EXPECT_THROW(book.SauverListes(), EFCreateError);
    EXPECT_EQ(services.log, Log{});
    EXPECT_EQ(book.ListeModifiee, Oui);
}

class DemarrageTest : public BookTest {};

TEST_F(DemarrageTest, FirstRunWritesTheDefaultLinkAndCountsAsSaved) {
    book.ChargerFichierDemarrage();

    // The literal is split before "charger" because a hexadecimal escape takes every hexadecimal
    // digit that follows, and 'c' is one.
    const std::string description =
        "Site de programmation : exemples, sources et programmes \xE0 t\xE9l\xE9"
        "charger.";
    EXPECT_EQ(ReadFileBytes(book.FichierDodev),
              std::string("Zorlaque\r\n") + DefaultEntryUrl + "\r\n" + description + "\r\n");
    EXPECT_EQ(Book(), (std::vector<Link>{{"Zorlaque", DefaultEntryUrl, description}}));
    EXPECT_EQ(std::string(DefaultEntryUrl).rfind("www.", 0), 0u);
    EXPECT_EQ(temp.Count(), 0);
    // The default link is already on disk, so the flag is empty, and the log shows that this write
    // makes no beep or pause.
    EXPECT_EQ(book.ListeModifiee, "");
    EXPECT_EQ(services.log, Log{});
}

TEST_F(DemarrageTest, FirstRunThatCannotCreateTheFileLeavesTheBookEmpty) {
    book.FichierDodev = folder + "/gone/dodev.dat";
    // The write fails before the default link reaches the book, so no link is shown that is not on
    // disk; the missing folder is not created either.
    EXPECT_THROW(book.ChargerFichierDemarrage(), EFCreateError);
    EXPECT_EQ(Book(), std::vector<Link>{});
    EXPECT_FALSE(fs::exists(folder + "/gone"));
}

// A data file a text editor saved as UTF-8 with its mark reads as pasted
// text does; the next save writes Windows-1252, the program's one form.
TEST_F(DemarrageTest, AFileSavedAsUtf8WithItsMarkReadsAsUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Link> links;
    };
    // Each UTF-8 sequence becomes one Windows-1252 byte: C3 A9 gives E9, E2 82 AC gives 80 and E2
    // 80 93 gives 96. The mark itself is not part of the first name. A mark alone holds no line,
    // while a mark and a line end hold one empty line, hence one link with three empty fields.
    const Case cases[] = {
        {"a book",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9\r\nhttp://caf\xC3\xA9.example/\xE2\x82\xAC\r\n\xC3\x89t\xC3\xA9 \xE2\x80\x93 "
         "2\n",
         {{"Caf\xE9", "http://caf\xE9.example/\x80", "\xC9t\xE9 \x96 2"}}},
        {"the mark alone", "\xEF\xBB\xBF", {}},
        {"the mark and a line end", "\xEF\xBB\xBF\r\n", {{"", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the backup of the case before, which could otherwise pass for this one's.
        fs::remove(book.FichierDodev + ".bak");
        WriteFileBytes(book.FichierDodev, c.bytes);
        book.ChargerFichierDemarrage();
        EXPECT_EQ(Book(), c.links);
        EXPECT_EQ(book.FichierNonLu, "");

        book.SauverListes();
        std::string written;
        // Built from the expected links, so it has no mark and ends each line with CR LF, even
        // where the file read ended with a lone LF.
        for (const Link& link : c.links) {
            written += link.nom + "\r\n" + link.url + "\r\n" + link.description + "\r\n";
        }
        EXPECT_EQ(ReadFileBytes(book.FichierDodev), written);
        // The save converts the file for good, and the backup keeps its UTF-8 bytes exactly as
        // they were, mark included.
        EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), c.bytes);
    }
}

// Characters Windows-1252 lacks are replaced, so the whole UTF-8 file is
// kept aside at once and the window says so; an address keeps them, coded
// (a host name in its IDNA form).
TEST_F(DemarrageTest, AUtf8FileWithCharactersTheBookCannotHoldIsKeptWhole) {
    const std::string bytes = "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC\r\n"
                              "http://\xE6\x9D\xB1\xE4\xBA\xAC.example/\r\nd\r\n";
    WriteFileBytes(book.FichierDodev, bytes);
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), (std::vector<Link>{{"??", "http://xn--1lqs71d.example/", "d"}}));
    // The copy is there before any save, since what the book now holds can no longer give the lost
    // characters back.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), bytes);
    EXPECT_EQ(book.MessageLectureIncomplete(),
              "Le fichier " + book.FichierDodev +
                  " est en UTF-8 et certains de ses caract\xE8res n'existent pas ici : ils ont "
                  "\xE9t\xE9 remplac\xE9s (1 lien lu). Le fichier complet est gard\xE9 dans " +
                  book.FichierDodev + ".nonlu.");
    // Needs no true although characters were lost, because the whole file is already kept aside.
    // No .bak appears beside it, and the kept copy must come through the save unchanged.
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "??\r\nhttp://xn--1lqs71d.example/\r\nd\r\n");
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".bak"));
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), bytes);
}

TEST_F(DemarrageTest, ExistingFileIsLoadedAndLeavesTheFlagAlone) {
    // Lone LF line ends are accepted, and the last line counts even without one: "d2" is still the
    // second link's description.
    WriteFileBytes(book.FichierDodev, "n1\nu1\nd1\nn2\nu2\nd2");
    book.ListeModifiee = Oui;
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}, {"n2", "u2", "d2"}}));
    // Loading only reads: the file keeps its LF line ends until the next save.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n1\nu1\nd1\nn2\nu2\nd2");
    EXPECT_EQ(temp.Count(), 0);
    // The flag was set before loading and must stay set; only the first run, which writes the file
    // itself, counts as saved.
    EXPECT_EQ(book.ListeModifiee, Oui);
    EXPECT_EQ(book.FichierNonLu, "");
}

} // namespace
