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
    ChargerFichierDemarrage(lists); // first run: the default link written
    WriteFileBytes(FichierDodev, OtherProgramsBook);
    EXPECT_THROW(SauverListes(lists), EFichierModifie);

    SauverListes(lists, true);
    WriteFileBytes(FichierDodev, OtherProgramsBook);
    EXPECT_THROW(SauverListes(lists), EFichierModifie);

    // A book switched to another file without reading it has nothing to
    // compare with there: written as before.
    FichierDodev = folder + "/autre.dat";
    WriteFileBytes(FichierDodev, OtherProgramsBook);
    SauverListes(lists);
    EXPECT_NE(ReadFileBytes(FichierDodev), OtherProgramsBook);
}

TEST_F(DataFileGuardTest, EverySaveKeepsTheFileItReplaces) {
    StartAndEdit();
    SauverListes(lists);
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".bak"), FirstBook);
    SetBook({});
    SauverListes(lists);
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".bak"), Written());
    EXPECT_EQ(fs::file_size(FichierDodev), 0u);
}

// The design's division of lines stops at the first NUL: the links after it
// are not in the book, but stay in the file kept aside.
TEST_F(DataFileGuardTest, AFileReadOnlyUpToANulIsKeptWholeBeforeTheNextSave) {
    const std::string original = std::string("n1\r\nu1\r\nd1\r\nn2\r\nu\0"
                                             "2\r\nd2\r\n",
                                             24) +
                                 "n3\r\nu3\r\nd3\r\n";
    WriteFileBytes(FichierDodev, original);
    SauvegardeAuto = Oui;
    ChargerFichierDemarrage(lists);
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}, {"n2", "u", ""}}));
    EXPECT_EQ(FichierNonLu, FichierDodev);

    SauverListes(lists); // what closing with auto-save on does
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".nonlu"), original);
    EXPECT_EQ(ReadFileBytes(FichierDodev), "n1\r\nu1\r\nd1\r\nn2\r\nu\r\n\r\n");
    EXPECT_EQ(FichierNonLu, "");

    // The folder dialog's own load guards the same way.
    WriteFileBytes(folder + "/autre.dat", original);
    RetenirFichierLu(folder + "/autre.dat", temp.LoadFromFile(folder + "/autre.dat"));
    EXPECT_EQ(FichierNonLu, folder + "/autre.dat");
    WriteFileBytes(folder + "/autre.dat", FirstBook);
    RetenirFichierLu(folder + "/autre.dat", temp.LoadFromFile(folder + "/autre.dat"));
    EXPECT_EQ(FichierNonLu, "");
}

} // namespace
