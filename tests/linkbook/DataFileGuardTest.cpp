// Links that are only on disk survive the book's saves: a file another
// program wrote is not replaced without asking, a file read only in part or
// not at all is kept aside, a link to an absent drive is left alone, and
// every save keeps the file it replaces.
#include "linkbook/DataFileGuard.h"

#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/testing/DeadProcess.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

const std::string FirstBook = "n1\r\nu1\r\nd1\r\n";
const std::string OtherProgramsBook = "autre\r\nprogramme\r\nici\r\n";

// Runs `write` in a process of its own, as another program would.
void InAnotherProcess(const std::function<void()>& write) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class DataFileGuardTest : public BookTest {
protected:
    // Start-up on FirstBook, then one link added by the user.
    void StartAndEdit() {
        WriteFileBytes(FichierDodev, FirstBook);
        ChargerFichierDemarrage(lists);
        SetBook({{"n1", "u1", "d1"}, {"n2", "u2", "d2"}});
        ListeModifiee = Oui;
    }
    static std::string Written() { return "n1\r\nu1\r\nd1\r\nn2\r\nu2\r\nd2\r\n"; }
};

TEST_F(DataFileGuardTest, AFileChangedByAnotherProgramIsNotReplacedWithoutAsking) {
    StartAndEdit();
    // Another program (or a sync tool) writes the file meanwhile.
    InAnotherProcess([&] { WriteFileBytes(FichierDodev, OtherProgramsBook); });

    EXPECT_EQ(MessageOf<EFichierModifie>([&] { SauverListes(lists); }),
              "Le fichier " + FichierDodev + " a \xE9t\xE9 modifi\xE9 par un autre programme.");
    EXPECT_EQ(ReadFileBytes(FichierDodev), OtherProgramsBook);
    EXPECT_FALSE(fs::exists(FichierDodev + ".bak"));
    EXPECT_EQ(ListeModifiee, Oui);
    EXPECT_EQ(services.log, Log{});
    // Asked again, the answer is the same until the user says to replace it.
    EXPECT_THROW(SauverListes(lists), EFichierModifie);

    SauverListes(lists, true);
    EXPECT_EQ(ReadFileBytes(FichierDodev), Written());
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".bak"), OtherProgramsBook);
    EXPECT_EQ(ListeModifiee, "");
    EXPECT_EQ(services.log, (Log{"Beep 0", "Sleep 100"}));

    // The file written is the one now known: the next save asks nothing.
    SauverListes(lists);
    EXPECT_EQ(ReadFileBytes(FichierDodev + ".bak"), Written());
}

TEST_F(DataFileGuardTest, WhatDoesNotChangeTheLinksNeedsNoQuestion) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> otherProgram;
    };
    const Case cases[] = {
        {"nobody wrote it", [](const std::string&) {}},
        {"only touched",
         [](const std::string& path) {
             const timespec times[2] = {{1, 0}, {1, 0}};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"written again with the same bytes",
         [](const std::string& path) {
             WriteFileBytes(path + ".new", FirstBook);
             fs::rename(path + ".new", path);
         }},
        {"deleted", [](const std::string& path) { fs::remove(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndEdit();
        c.otherProgram(FichierDodev);
        SauverListes(lists);
        EXPECT_EQ(ReadFileBytes(FichierDodev), Written());
    }
}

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

TEST_F(DataFileGuardTest, ALinkToAnAbsentDriveIsAFileThatCannotBeRead) {
    const std::string drive = folder + "/usb";
    fs::create_symlink(drive + "/dodev.dat", FichierDodev);

    EXPECT_EQ(MessageOf<EFOpenError>([&] { ChargerFichierDemarrage(lists); }),
              "Cannot open file " + FichierDodev);
    EXPECT_EQ(FichierNonLu, FichierDodev);
    EXPECT_EQ(Book(), std::vector<Link>{});
    EXPECT_TRUE(fs::is_symlink(FichierDodev));
    EXPECT_FALSE(fs::exists(drive));

    // Saving while the drive is away fails and changes nothing.
    ListeModifiee = Oui;
    EXPECT_THROW(SauverListes(lists), EFCreateError);
    EXPECT_TRUE(fs::is_symlink(FichierDodev));
    EXPECT_EQ(FichierNonLu, FichierDodev);

    // The drive is back with its book: that book is kept aside, not lost.
    WriteFileBytes(drive + "/dodev.dat", FirstBook);
    SetBook({{"n", "u", "d"}});
    SauverListes(lists);
    EXPECT_EQ(ReadFileBytes(drive + "/dodev.dat.nonlu"), FirstBook);
    EXPECT_EQ(ReadFileBytes(drive + "/dodev.dat"), "n\r\nu\r\nd\r\n");
    EXPECT_TRUE(fs::is_symlink(FichierDodev));
    EXPECT_EQ(FichierNonLu, "");
}

TEST_F(DataFileGuardTest, StartUpRemovesWhatKilledSavesLeft) {
    WriteFileBytes(FichierDodev, FirstBook);
    const std::string dead =
        folder + "/.dodev.dat." + std::to_string(DeadProcessId()) + ".00000000deadbeef.tmp";
    const std::string live =
        folder + "/.dodev.dat." + std::to_string(::getppid()) + ".00000000000a11fe.tmp";
    WriteFileBytes(dead, std::string(1000, 'x'));
    WriteFileBytes(live, "a save in progress");
    ChargerFichierDemarrage(lists);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}}));
}

TEST_F(DataFileGuardTest, RootSavingAUsersBookLeavesItTheirs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    WriteFileBytes(FichierDodev, FirstBook);
    ASSERT_EQ(::chown(FichierDodev.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(FichierDodev.c_str(), 0600), 0);
    ChargerFichierDemarrage(lists);
    SetBook({{"n", "u", "d"}});
    SauverListes(lists);

    struct stat info {};
    ASSERT_EQ(::stat(FichierDodev.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFileBytes(FichierDodev), "n\r\nu\r\nd\r\n");
}

} // namespace
