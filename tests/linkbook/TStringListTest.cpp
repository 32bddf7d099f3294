#include "platform/core/TStringList.h"
#include "BookFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

TEST(TStringListTest, EditsInPlaceAndRejectsIndicesOutOfRange) {
    TStringList list = ListOf({"a", "b", "c"});
    list.Put(1, "B");
    list.Delete(0);
    EXPECT_EQ(list.Lines(), (Lines{"B", "c"}));
    EXPECT_EQ(list.Get(1), "c");

    for (int bad : {-1, 2}) {
        EXPECT_THROW(list.Get(bad), std::out_of_range) << bad;
        EXPECT_THROW(list.Put(bad, "x"), std::out_of_range) << bad;
        EXPECT_THROW(list.Delete(bad), std::out_of_range) << bad;
    }
    EXPECT_EQ(list.Lines(), (Lines{"B", "c"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Get(0), std::out_of_range);
}

// Shared lines must outlive the list they came from, however alike two
// sources look: two staging lists made one after the other at the same
// address, or two lists that began by sharing the same block.
TEST(TStringListTest, SharedLinesOutliveEverySource) {
    TStringList book;
    for (const char* text : {"premier", "second"}) {
        TStringList staging;
        staging.Add(text);
        book.AddLineOf(staging, 0);
    }
    {
        TStringList base = ListOf({"base"});
        TStringList x, y;
        x.AddLineOf(base, 0);
        y.AddLineOf(base, 0);
        x.Add("x's own");
        y.Add("y's own");
        book.AddLineOf(x, 1);
        book.AddLineOf(y, 1);
        book.AddLineOf(y, 0);
    }
    EXPECT_EQ(book.Lines(), (Lines{"premier", "second", "x's own", "y's own", "base"}));
}

// A copy shares the source's bytes, not the room either keeps new texts in;
// each outlives the other.
TEST(TStringListTest, ACopyAndItsSourceGoOnApart) {
    const std::string path = TestFolder() + "/copied.txt";
    WriteFileBytes(path, "du fichier\r\n");
    auto source = std::make_unique<TStringList>();
    source->LoadFromFile(path);
    source->Add("ajout");
    source->Put(0, std::string(40000, 'L')); // a block of its own
    TStringList copy;
    copy.Assign(*source);
    source->Add("suite de la source");
    copy.Add("suite de la copie");
    EXPECT_EQ(source->Lines(), (Lines{std::string(40000, 'L'), "ajout", "suite de la source"}));
    source.reset();
    EXPECT_EQ(copy.Lines(), (Lines{std::string(40000, 'L'), "ajout", "suite de la copie"}));
}

TEST(TStringListTest, LoadReplacesTheContentWithTheFileLines) {
    const std::string path = TestFolder() + "/lines.txt";
    WriteFileBytes(path, "one\ntwo\r\n\rthree");
    TStringList list = ListOf({"old"});
    list.LoadFromFile(path);
    EXPECT_EQ(list.Lines(), (Lines{"one", "two", "", "three"}));
}

// A file and a list too large for the ordinary heap live in rooms of their
// own: every line survives the list's growth, a clear and a second load.
TEST(TStringListTest, ALargeFileLoadsWholeAndTheListGrowsPastIt) {
    constexpr int Count = 300000; // views and bytes well past a huge page
    std::string text;
    for (int i = 0; i < Count; ++i) {
        text += "ligne " + std::to_string(i) + "\r\n";
    }
    const std::string path = TestFolder() + "/large.txt";
    WriteFileBytes(path, text);
    TStringList list;
    for (int round = 0; round < 2; ++round) {
        list.LoadFromFile(path);
        ASSERT_EQ(list.Count(), Count);
        for (int i = 0; i < Count; i += 9973) {
            EXPECT_EQ(list.Get(i), "ligne " + std::to_string(i));
        }
        list.Add("en plus");
        EXPECT_EQ(list.Get(Count), "en plus");
        EXPECT_EQ(list.Get(Count - 1), "ligne " + std::to_string(Count - 1));
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
    }
}

// Texts added one by one by the thousand (an import) go into ever larger
// blocks, up to rooms of their own like a file's; a list sharing them keeps
// them when the list they were added to is gone.
TEST(TStringListTest, ManyTextsAddedOneByOneOutliveTheirList) {
    constexpr int Count = 50000; // about ten megabytes
    const auto text = [](int i) {
        return "texte " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 400), 'x');
    };
    const std::string huge(std::size_t{5} << 20, 'H'); // larger than any block
    auto added = std::make_unique<TStringList>();
    for (int i = 0; i < Count; ++i) {
        added->Add(i == Count / 2 ? huge : text(i));
    }
    TStringList sharing;
    for (int i = 0; i < Count; ++i) {
        sharing.AddLineOf(*added, i);
    }
    added.reset();
    ASSERT_EQ(sharing.Count(), Count);
    for (int i = 0; i < Count; i += 997) {
        EXPECT_EQ(sharing.Get(i), text(i));
    }
    EXPECT_EQ(sharing.Get(Count / 2), huge);
    EXPECT_EQ(sharing.Get(Count - 1), text(Count - 1));
}

// Lines of the file read, texts added one by one and lines shared from
// another list live side by side; edits of every kind keep each line's text.
TEST(TStringListTest, EveryKindOfLineKeepsItsTextThroughEdits) {
    const std::string path = TestFolder() + "/mixed.txt";
    WriteFileBytes(path, "un\r\ndeux\r\n\r\ntrois\n");
    TStringList other;
    other.LoadFromFile(path);
    TStringList list;
    list.LoadFromFile(path);
    Lines model = {"un", "deux", "", "trois"};
    std::mt19937 random(5);
    for (int step = 0; step < 2000; ++step) {
        const int count = list.Count();
        const int at = count == 0 ? 0 : static_cast<int>(random() % count);
        const std::string text = "texte " + std::to_string(step);
        switch (random() % 5) {
        case 0:
            list.Add(text);
            model.push_back(text);
            break;
        case 1: {
            const int line = static_cast<int>(random() % 4);
            list.AddLineOf(other, line);
            model.push_back(Lines{"un", "deux", "", "trois"}[line]);
            break;
        }
        case 2:
            if (count > 0) {
                list.Put(at, text);
                model[at] = text;
            }
            break;
        case 3:
            if (count > 0) {
                list.Delete(at);
                model.erase(model.begin() + at);
            }
            break;
        default:
            if (count > 0) {
                list.AddLineOf(list, at);
                model.push_back(model[at]);
            }
            break;
        }
        ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    }
    EXPECT_EQ(list.Lines(), model);
    TStringList moved = std::move(list);
    EXPECT_EQ(moved.Lines(), model);
}

TEST(TStringListTest, LoadFailsOnAMissingFileOrAFolderAndKeepsTheList) {
    const std::string folder = TestFolder();
    for (const std::string& path : {folder + "/missing.dat", folder}) {
        TStringList list = ListOf({"kept"});
        EXPECT_EQ(MessageOf<EFOpenError>([&] { list.LoadFromFile(path); }),
                  "Cannot open file " + path);
        EXPECT_EQ(list.Lines(), Lines{"kept"});
    }
}

TEST(TStringListTest, SaveThatCannotCreateLeavesEverythingAsItWas) {
    const std::string folder = TestFolder();
    const TStringList list = ListOf({"new"});

    // No folder to create the file in.
    const std::string orphan = folder + "/missing/dodev.dat";
    EXPECT_EQ(MessageOf<EFCreateError>([&] { list.SaveToFile(orphan); }),
              "Cannot create file " + orphan);
    EXPECT_FALSE(fs::exists(folder + "/missing"));

    // A folder with content sits at the path: the rename cannot replace it.
    const std::string blocked = folder + "/dodev.dat";
    WriteFileBytes(blocked + "/inside.txt", "precious");
    EXPECT_THROW(list.SaveToFile(blocked), EFCreateError);
    EXPECT_EQ(ReadFileBytes(blocked + "/inside.txt"), "precious");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"dodev.dat"});
}

TEST(TStringListTest, SaveToAReadOnlyFileFailsAndKeepsIt) {
    if (RunsAsRoot()) {
        GTEST_SKIP() << "root may write any file";
    }
    const std::string path = TestFolder() + "/dodev.dat";
    WriteFileBytes(path, "old\r\n");
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_THROW(ListOf({"new"}).SaveToFile(path), EFCreateError);
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
}

} // namespace
