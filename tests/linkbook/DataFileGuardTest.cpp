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
#include "platform/core/WriteLock.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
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

// The line division stops at the first NUL (zero-filled blocks after a
// power cut): the links after it are not in the book, but the whole file is
// copied aside at once, the window says where, and no save makes it the
// backup.
TEST_F(DataFileGuardTest, AFileReadOnlyUpToANulIsKeptWholeAndSaid) {
    const std::string original = std::string("n1\r\nu1\r\nd1\r\nn2\r\nu\0"
                                             "2\r\nd2\r\n",
                                             24) +
                                 "n3\r\nu3\r\nd3\r\n";
    const std::string& file = book.FichierDodev;
    WriteFileBytes(file + ".bak", FirstBook);
    WriteFileBytes(file, original);
    book.SauvegardeAuto = Oui;
    book.ChargerFichierDemarrage();
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}, {"n2", "u", ""}}));
    EXPECT_EQ(book.FichierNonLu, file);
    EXPECT_EQ(ReadFileBytes(file + ".nonlu"), original);
    const std::string told = "Le fichier " + file +
                             " n'a \xE9t\xE9 lu qu'en partie : 2 liens lus. Le fichier complet "
                             "est gard\xE9 dans " +
                             file + ".nonlu.";
    EXPECT_EQ(book.MessageLectureIncomplete(), told);

    // Another start on the same file finds the copy already there.
    {
        TStringList n, u, d, t;
        TLinkBook again(n, u, d, t);
        again.FichierDodev = file;
        again.ChargerFichierDemarrage();
        EXPECT_EQ(again.MessageLectureIncomplete(), told);
    }

    book.SauverListes(); // what closing with auto-save on does
    EXPECT_EQ(ReadFileBytes(file), "n1\r\nu1\r\nd1\r\nn2\r\nu\r\n\r\n");
    EXPECT_EQ(ReadFileBytes(file + ".nonlu"), original);
    EXPECT_EQ(ReadFileBytes(file + ".bak"), FirstBook);
    EXPECT_FALSE(fs::exists(file + ".nonlu.1"));
    EXPECT_EQ(book.FichierNonLu, "");
    EXPECT_EQ(book.MessageLectureIncomplete(), "");

    // The folder dialog's own load guards the same way.
    WriteFileBytes(folder + "/autre.dat", original);
    RetenirFichierLu(book, folder + "/autre.dat", temp.LoadFromFile(folder + "/autre.dat"));
    EXPECT_EQ(book.FichierNonLu, folder + "/autre.dat");
    WriteFileBytes(folder + "/autre.dat", FirstBook);
    RetenirFichierLu(book, folder + "/autre.dat", temp.LoadFromFile(folder + "/autre.dat"));
    EXPECT_EQ(book.FichierNonLu, "");
}

// A backup that cannot take the old file (a folder of that name) is named in
// the error, and the book itself is saved all the same.
TEST_F(DataFileGuardTest, ABackupThatCannotBeReplacedDoesNotStopTheSave) {
    StartAndEdit();
    fs::create_directories(book.FichierDodev + ".bak/inside");
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
    EXPECT_EQ(book.ErreurBak, "Cannot create file " + book.FichierDodev + ".bak");
    EXPECT_EQ(book.ListeModifiee, "");
    EXPECT_TRUE(fs::is_directory(book.FichierDodev + ".bak/inside"));

    // The next save that can make it says nothing.
    fs::remove_all(book.FichierDodev + ".bak");
    book.SauverListes();
    EXPECT_EQ(book.ErreurBak, "");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), Written());
}

// Writers take turns: a save waits while another writer holds the file's
// lock, and then sees what that writer wrote; one that waits too long says
// the file is busy and writes nothing.
TEST_F(DataFileGuardTest, ASaveWaitsItsTurnThenSeesTheOtherWritersFile) {
    StartAndEdit();
    auto other = std::make_unique<FileWriteLock>(book.FichierDodev, std::chrono::milliseconds(0));
    ASSERT_EQ(other->Result(), FileWriteLock::State::Held);

    book.AttenteEcriture = std::chrono::milliseconds(0);
    EXPECT_EQ(MessageOf<EFichierOccupe>([&] { book.SauverListes(); }),
              "Le fichier " + book.FichierDodev +
                  " est en cours d'\xE9"
                  "criture par un autre programme.");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), FirstBook);
    EXPECT_EQ(book.ListeModifiee, Oui);

    // The other writer finishes its save while this one waits.
    book.AttenteEcriture = std::chrono::seconds(30);
    int waits = 0;
    book.EnAttenteEcriture = [&] {
        ++waits;
        WriteFileBytes(book.FichierDodev, OtherProgramsBook);
        other.reset();
    };
    EXPECT_THROW(book.SauverListes(), EFichierModifie);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), OtherProgramsBook);

    // Nobody else writing: no wait.
    book.SauverListes(true);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
}

} // namespace
