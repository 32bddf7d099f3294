// Links that are only on disk survive the book's saves: a file another
// program wrote is not replaced without asking, a file read only in part or
// not at all is kept aside, a link to an absent drive is left alone, and
// every save keeps the file it replaces.
#include "linkbook/DataFileGuard.h"

#include "DataFileGuardFixture.h"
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

TEST_F(DataFileGuardTest, TheFirstRunFileAndEverySaveAreRemembered) {
    book.ChargerFichierDemarrage(); // first run: the default link written
    WriteFileBytes(book.FichierDodev, OtherProgramsBook);
    EXPECT_THROW(book.SauverListes(), EFichierModifie);

    book.SauverListes(true);
    WriteFileBytes(book.FichierDodev, OtherProgramsBook);
    EXPECT_THROW(book.SauverListes(), EFichierModifie);

    // A book switched to another file without reading it has nothing to
    // compare with there: written as before.
    book.FichierDodev = folder + "/autre.dat";
    WriteFileBytes(book.FichierDodev, OtherProgramsBook);
    book.SauverListes();
    EXPECT_NE(ReadFileBytes(book.FichierDodev), OtherProgramsBook);
}

TEST_F(DataFileGuardTest, EverySaveKeepsTheFileItReplaces) {
    StartAndEdit();
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), FirstBook);
    SetBook({});
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), Written());
    EXPECT_EQ(fs::file_size(book.FichierDodev), 0u);
}

// The design's division of lines stops at the first NUL: the links after it
// are not in the book, but stay in the file kept aside.
TEST_F(DataFileGuardTest, AFileReadOnlyUpToANulIsKeptWholeBeforeTheNextSave) {
    const std::string original = std::string("n1\r\nu1\r\nd1\r\nn2\r\nu\0"
                                             "2\r\nd2\r\n",
                                             24) +
                                 "n3\r\nu3\r\nd3\r\n";
    WriteFileBytes(book.FichierDodev, original);
    book.SauvegardeAuto = Oui;
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}, {"n2", "u", ""}}));
    EXPECT_EQ(book.FichierNonLu, book.FichierDodev);

    book.SauverListes(); // what closing with auto-save on does
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), original);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n1\r\nu1\r\nd1\r\nn2\r\nu\r\n\r\n");
    EXPECT_EQ(book.FichierNonLu, "");

    // The folder dialog's own load guards the same way.
    WriteFileBytes(folder + "/autre.dat", original);
    RetenirFichierLu(book, folder + "/autre.dat", temp.LoadFromFile(folder + "/autre.dat"));
    EXPECT_EQ(book.FichierNonLu, folder + "/autre.dat");
    WriteFileBytes(folder + "/autre.dat", FirstBook);
    RetenirFichierLu(book, folder + "/autre.dat", temp.LoadFromFile(folder + "/autre.dat"));
    EXPECT_EQ(book.FichierNonLu, "");
}

} // namespace
