/*
 * Checks the file helpers on real files in a test folder: whether a path names a file, copying,
 * and moving. The helpers report failure by returning false, so each refusal is followed, where a
 * file could have been harmed, by a look at the bytes left on disk.
 */
#include "platform/core/Files.h"
#include "BookFixture.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(FilesTest, FileExistsOnlyForFiles) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "/file", "x");
    EXPECT_TRUE(FileExists(folder + "/file"));
    // A folder exists on disk but is no file, so the answer is false, as for an empty path.
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + "/missing"));
    EXPECT_FALSE(FileExists(""));
}

TEST(FilesTest, CopyFileOverwritesUnlessAskedNotTo) {
    const std::string folder = TestFolder();
    const std::string from = folder + "/from";
    const std::string to = folder + "/to";
    WriteFileBytes(from, "new");

    // The third argument set to true means that an existing target makes the copy fail; here there
    // is none yet, so it succeeds.
    EXPECT_TRUE(CopyFileA(from, to, true));
    EXPECT_EQ(ReadFileBytes(to), "new");

    WriteFileBytes(to, "old");
    EXPECT_FALSE(CopyFileA(from, to, true));
    EXPECT_EQ(ReadFileBytes(to), "old");
    EXPECT_TRUE(CopyFileA(from, to, false));
    EXPECT_EQ(ReadFileBytes(to), "new");

    EXPECT_FALSE(CopyFileA(folder + "/missing", to, false));
    EXPECT_FALSE(CopyFileA(from, folder + "/no/such/folder", false));
    // A folder as target is refused; the file is not copied into it under its own name.
    EXPECT_FALSE(CopyFileA(from, folder, false));
}

TEST(FilesTest, MoveFileNeverReplacesWhatIsThere) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "/a", "a");
    WriteFileBytes(folder + "/b", "b");
    // A refused move leaves both files with their own bytes, so nothing is lost when the target
    // name is taken.
    EXPECT_FALSE(MoveFileA(folder + "/a", folder + "/b"));
    EXPECT_EQ(ReadFileBytes(folder + "/a"), "a");
    EXPECT_EQ(ReadFileBytes(folder + "/b"), "b");

    EXPECT_TRUE(MoveFileA(folder + "/a", folder + "/c"));
    EXPECT_FALSE(fs::exists(folder + "/a"));
    EXPECT_EQ(ReadFileBytes(folder + "/c"), "a");
}

} // namespace
