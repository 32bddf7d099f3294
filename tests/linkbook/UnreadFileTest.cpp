// A data file that exists but could not be read at start-up must survive the
// save that would otherwise write the (empty) book over it.
#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

TEST_F(UnreadFileTest, SavingOverItMovesItAsideFirst) {
    WriteFileBytes(FichierDodev, "precious\r\nlinks\r\nhere\r\n");
    FichierNonLu = FichierDodev;
    SauverListes(lists);

    EXPECT_EQ(ReadFileBytes(FichierDodev + ".nonlu"), "precious\r\nlinks\r\nhere\r\n");
    EXPECT_EQ(fs::file_size(FichierDodev), 0u);
    EXPECT_EQ(FichierNonLu, "");
    EXPECT_EQ(services.log, Log{"Sleep 100"});

    // Once kept aside, later saves write in place as usual.
    SetBook({{"n", "u", "d"}});
    SauverListes(lists);
    EXPECT_EQ(ReadFileBytes(FichierDodev), "n\r\nu\r\nd\r\n");
    EXPECT_FALSE(fs::exists(FichierDodev + ".nonlu.1"));
}

TEST_F(UnreadFileTest, EarlierCopiesAsideAreNeverReplaced) {
    WriteFileBytes(FichierDodev, "third");
    WriteFileBytes(FichierDodev + ".nonlu", "first");
    WriteFileBytes(FichierDodev + ".nonlu.1", "second");
    FichierNonLu = FichierDodev;
    SetBook({{"n", "u", "d"}});
    SauverListes(lists);

    EXPECT_EQ(ReadFileBytes(FichierDodev + ".nonlu"), "first");
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".nonlu.1"), "second");
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".nonlu.2"), "third");
    EXPECT_EQ(ReadFileBytes(FichierDodev), "n\r\nu\r\nd\r\n");
}

TEST_F(UnreadFileTest, OnlyTheUnreadPathIsGuarded) {
    // Another file in use: written over as usual.
    WriteFileBytes(FichierDodev, "old");
    FichierNonLu = folder + "/other.dat";
    SauverListes(lists);
    EXPECT_EQ(fs::file_size(FichierDodev), 0u);
    EXPECT_FALSE(fs::exists(FichierDodev + ".nonlu"));
    EXPECT_EQ(FichierNonLu, folder + "/other.dat");

    // The unread file has gone meanwhile: nothing to keep.
    fs::remove(FichierDodev);
    FichierNonLu = FichierDodev;
    SauverListes(lists);
    EXPECT_TRUE(FileExists(FichierDodev));
    EXPECT_FALSE(fs::exists(FichierDodev + ".nonlu"));
    EXPECT_EQ(FichierNonLu, "");
}

} // namespace
