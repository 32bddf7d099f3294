// POSIX only: modes, symbolic links and the file size limit.
#include "BookFixture.h"
#include "FileSizeLimit.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Follows symbolic links, so a link gives its target's mode.
fs::perms Mode(const std::string& path) {
    return fs::status(path).permissions();
}

TEST(TStringListTest, SaveReplacesTheFileKeepingItsModeAndLeavesNothingElse) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    WriteFileBytes(path, "old content that is longer than the new one\r\n");
    // Mode 0640, unlike the 0644 a new file gets under umask 022, so a replacement that lost the
    // old mode would show.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ListOf({"a", "", "b"}).SaveToFile(path);

    EXPECT_EQ(ReadFileBytes(path), "a\r\n\r\nb\r\n");
    EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A temporary file or a backup left in the folder would appear here as a second entry.
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"dodev.dat"});
}

TEST(TStringListTest, SaveCreatesANewFileWithTheUsualMode) {
    const std::string path = TestFolder() + "/new.dat";
    // The umask belongs to the whole process: it is fixed so that 0666 without 022 gives 0644
    // whatever the environment, then put back.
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
    // The relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real/dodev.dat", folder + "/dodev.dat");

    ListOf({"new"}).SaveToFile(folder + "/dodev.dat");

    EXPECT_TRUE(fs::is_symlink(folder + "/dodev.dat"));
    EXPECT_EQ(ReadFileBytes(folder + "/real/dodev.dat"), "new\r\n");
    EXPECT_EQ(Entries(folder + "/real"), std::vector<std::string>{"dodev.dat"});
}

TEST(TStringListTest, SaveThatStopsPartWayKeepsTheOldFileWhole) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    WriteFileBytes(path, "old\r\n");
    // With its CR LF each line takes 52 bytes, 5200 in all, so the save meets the limit of 1000
    // after it has begun writing.
    const TStringList list = ListOf(Lines(100, std::string(50, 'x')));
    {
        // The limit object lives only in this block; the checks on the file and folder come after
        // it is gone.
        FileSizeLimit limit(1000);
        EXPECT_EQ(MessageOf<EWriteError>([&] { list.SaveToFile(path); }), "Stream write error");
    }
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"dodev.dat"});
}

} // namespace
