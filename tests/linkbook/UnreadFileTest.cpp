// A data file that exists but could not be read at start-up must survive the
// save that would otherwise write the (empty) book over it.
#include "BookFixture.h"
#include "linkbook/DataFileGuard.h"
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

TEST_F(UnreadFileTest, SavingOverItAsksThenMovesItAsideFirst) {
    WriteFileBytes(book.FichierDodev, "precious\r\nlinks\r\nhere\r\n");
    book.FichierNonLu = book.FichierDodev;
    // None of its links are in the book: the save asks, as for a file
    // another program wrote.
    EXPECT_EQ(MessageOf<EFichierNonLu>([&] { book.SauverListes(); }),
              "Le fichier " + book.FichierDodev +
                  " n'a pas pu \xEAtre lu : les liens qu'il contient ne sont pas dans votre "
                  "liste.");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "precious\r\nlinks\r\nhere\r\n");
    EXPECT_EQ(services.log, Log{});

    // Told to replace it, it keeps it aside first.
    book.SauverListes(true);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), "precious\r\nlinks\r\nhere\r\n");
    EXPECT_EQ(fs::file_size(book.FichierDodev), 0u);
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".bak"));
    EXPECT_EQ(book.FichierNonLu, "");
    EXPECT_EQ(services.log, Log{"Sleep 100"});

    // Once kept aside, later saves write in place as usual.
    SetBook({{"n", "u", "d"}});
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n\r\nu\r\nd\r\n");
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".nonlu.1"));
}

TEST_F(UnreadFileTest, EarlierCopiesAsideAreNeverReplaced) {
    WriteFileBytes(book.FichierDodev, "third");
    WriteFileBytes(book.FichierDodev + ".nonlu", "first");
    WriteFileBytes(book.FichierDodev + ".nonlu.1", "second");
    book.FichierNonLu = book.FichierDodev;
    SetBook({{"n", "u", "d"}});
    book.SauverListes(true);

    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), "first");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu.1"), "second");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu.2"), "third");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n\r\nu\r\nd\r\n");
}

TEST_F(UnreadFileTest, OnlyTheUnreadPathIsGuarded) {
    // Another file in use: written over as usual.
    WriteFileBytes(book.FichierDodev, "old");
    book.FichierNonLu = folder + "/other.dat";
    book.SauverListes();
    EXPECT_EQ(fs::file_size(book.FichierDodev), 0u);
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".nonlu"));
    EXPECT_EQ(book.FichierNonLu, folder + "/other.dat");

    // The unread file has gone meanwhile: nothing to keep.
    fs::remove(book.FichierDodev);
    book.FichierNonLu = book.FichierDodev;
    book.SauverListes();
    EXPECT_TRUE(FileExists(book.FichierDodev));
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".nonlu"));
    EXPECT_EQ(book.FichierNonLu, "");
}

} // namespace
