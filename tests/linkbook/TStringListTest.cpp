#include "platform/core/TStringList.h"
#include "BookFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

TStringList ListOf(const Lines& lines) {
    TStringList list;
    for (const auto& line : lines) {
        list.Add(line);
    }
    return list;
}

// Names in a folder, sorted, to see that no temporary file was left behind.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::perms Mode(const std::string& path) {
    return fs::status(path).permissions();
}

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

TEST(TStringListTest, LoadReplacesTheContentWithTheFileLines) {
    const std::string path = TestFolder() + "/lines.txt";
    WriteFileBytes(path, "one\ntwo\r\n\rthree");
    TStringList list = ListOf({"old"});
    list.LoadFromFile(path);
    EXPECT_EQ(list.Lines(), (Lines{"one", "two", "", "three"}));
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

TEST(TStringListTest, SaveReplacesTheFileKeepingItsModeAndLeavesNothingElse) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    WriteFileBytes(path, "old content that is longer than the new one\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ListOf({"a", "", "b"}).SaveToFile(path);

    EXPECT_EQ(ReadFileBytes(path), "a\r\n\r\nb\r\n");
    EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"dodev.dat"});
}

TEST(TStringListTest, SaveCreatesANewFileWithTheUsualMode) {
    const std::string path = TestFolder() + "/new.dat";
    const mode_t mask = ::umask(022);
    ListOf({"x"}).SaveToFile(path);
    ::umask(mask);
    EXPECT_EQ(ReadFileBytes(path), "x\r\n");
    EXPECT_EQ(Mode(path), fs::perms(0644));
}

TEST(TStringListTest, SaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    const std::string folder = TestFolder();
    fs::create_directories(folder + "/real");
    WriteFileBytes(folder + "/real/dodev.dat", "old\r\n");
    fs::create_symlink("real/dodev.dat", folder + "/dodev.dat");

    ListOf({"new"}).SaveToFile(folder + "/dodev.dat");

    EXPECT_TRUE(fs::is_symlink(folder + "/dodev.dat"));
    EXPECT_EQ(ReadFileBytes(folder + "/real/dodev.dat"), "new\r\n");
    EXPECT_EQ(Entries(folder + "/real"), std::vector<std::string>{"dodev.dat"});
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
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    const std::string path = TestFolder() + "/dodev.dat";
    WriteFileBytes(path, "old\r\n");
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_THROW(ListOf({"new"}).SaveToFile(path), EFCreateError);
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
}

TEST(TStringListTest, SaveThatStopsPartWayKeepsTheOldFileWhole) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    WriteFileBytes(path, "old\r\n");
    const TStringList list = ListOf(Lines(100, std::string(50, 'x')));
    {
        FileSizeLimit limit(1000);
        EXPECT_EQ(MessageOf<EWriteError>([&] { list.SaveToFile(path); }), "Stream write error");
    }
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"dodev.dat"});
}

} // namespace
