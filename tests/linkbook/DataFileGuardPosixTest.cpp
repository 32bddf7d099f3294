// POSIX only: another process, file times, symbolic links, process ids and
// owners.
#include "linkbook/DataFileGuard.h"

#include "DataFileGuardFixture.h"
#include "FileSizeLimit.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/WriteLock.h"
#include "platform/testing/DeadProcess.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

// Runs `write` in a process of its own, as another program would.
void InAnotherProcess(const std::function<void()>& write) {
    // The child leaves through _exit, so it neither runs the remaining tests nor flushes or
    // destroys what it inherited. The parent waits for it, so the other program's write is
    // finished when this returns.
    const pid_t pid = ::fork();
    if (pid == 0) {
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DataFileGuardTest, AFileChangedByAnotherProgramIsNotReplacedWithoutAsking) {
    StartAndEdit();
    // Another program (or a sync tool) writes the file meanwhile.
    InAnotherProcess([&] { WriteFileBytes(book.FichierDodev, OtherProgramsBook); });

    EXPECT_EQ(MessageOf<EFichierModifie>([&] { book.SauverListes(); }),
              "Le fichier " + book.FichierDodev +
                  " a \xE9t\xE9 modifi\xE9 par un autre programme.");
    // A refused save has no side effects: the other program's bytes stay, no backup appears, the
    // book still counts as modified, and neither beep nor pause is recorded.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), OtherProgramsBook);
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".bak"));
    EXPECT_EQ(book.ListeModifiee, Oui);
    EXPECT_EQ(services.log, Log{});
    // Asked again, the answer is the same until the user says to replace it.
    EXPECT_THROW(book.SauverListes(), EFichierModifie);

    // Passing true is the user's consent to replace the file. The other program's version then
    // becomes the backup, so its links can still be found.
    book.SauverListes(true);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), OtherProgramsBook);
    EXPECT_EQ(book.ListeModifiee, "");
    EXPECT_EQ(services.log, (Log{"Beep 0", "Sleep 100"}));

    // The file written is the one now known: the next save asks nothing.
    book.SauverListes();
    // The backup now holds this book's own last save, which shows that the second save went
    // through and replaced that file.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), Written());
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
             // Sets access and modification times to one second after the epoch and leaves the
             // bytes alone: a different time by itself must not raise the question.
             const timespec times[2] = {{1, 0}, {1, 0}};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"written again with the same bytes",
         [](const std::string& path) {
             // Writing beside the file and renaming over it puts a different file under the same
             // name, so only the contents can show that nothing changed.
             WriteFileBytes(path + ".new", FirstBook);
             fs::rename(path + ".new", path);
         }},
        {"deleted", [](const std::string& path) { fs::remove(path); }},
    };
    // The cases share one book and one path. StartAndEdit writes FirstBook and loads it again each
    // round, so no case sees what the one before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndEdit();
        c.otherProgram(book.FichierDodev);
        book.SauverListes();
        EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
    }
}

TEST_F(DataFileGuardTest, ALinkToAnAbsentDriveIsAFileThatCannotBeRead) {
    const std::string drive = folder + "/usb";
    // The usb folder does not exist yet, so the link is there but its target is not. This must
    // count as an unreadable file, not as a first run that writes a default book.
    fs::create_symlink(drive + "/dodev.dat", book.FichierDodev);

    EXPECT_EQ(MessageOf<EFOpenError>([&] { book.ChargerFichierDemarrage(); }),
              "Cannot open file " + book.FichierDodev);
    EXPECT_EQ(book.FichierNonLu, book.FichierDodev);
    EXPECT_EQ(Book(), std::vector<Link>{});
    EXPECT_TRUE(fs::is_symlink(book.FichierDodev));
    EXPECT_FALSE(fs::exists(drive));

    // Saving while the drive is away fails and changes nothing.
    book.ListeModifiee = Oui;
    // With no target there is nothing to ask about, so the failure is one of creating the file,
    // not EFichierNonLu. The link and the unread mark must both survive it.
    EXPECT_THROW(book.SauverListes(), EFCreateError);
    EXPECT_TRUE(fs::is_symlink(book.FichierDodev));
    EXPECT_EQ(book.FichierNonLu, book.FichierDodev);

    // The drive is back with its book: the save asks, then keeps that book
    // aside, not lost.
    WriteFileBytes(drive + "/dodev.dat", FirstBook);
    SetBook({{"n", "u", "d"}});
    EXPECT_THROW(book.SauverListes(), EFichierNonLu);
    EXPECT_EQ(ReadFileBytes(drive + "/dodev.dat"), FirstBook);
    book.SauverListes(true);
    // The copy lies beside the link's target, on the drive, and the new book is written through
    // the link, which stays a link.
    EXPECT_EQ(ReadFileBytes(drive + "/dodev.dat.nonlu"), FirstBook);
    EXPECT_EQ(ReadFileBytes(drive + "/dodev.dat"), "n\r\nu\r\nd\r\n");
    EXPECT_TRUE(fs::is_symlink(book.FichierDodev));
    EXPECT_EQ(book.FichierNonLu, "");
}

// With no room for the copy, the window says the file stays where it is, and
// a save asks before it keeps it aside and writes.
TEST_F(DataFileGuardTest, AFileReadInPartThatCannotBeCopiedIsNotReplacedWithoutAsking) {
    // The explicit length 13 keeps the NUL: three lines of 4 bytes make 12, plus 1. Without it the
    // string would stop at 12. With the 3000 bytes added the file has 3013, of which only the
    // first link is read.
    const std::string original = std::string("n1\r\nu1\r\nd1\r\n\0", 13) + std::string(3000, 'x');
    WriteFileBytes(book.FichierDodev, original);
    {
        // The limit must cover the load alone: a copy of 3013 bytes cannot be made under 1000,
        // while the agreed save further down has to make that very copy.
        FileSizeLimit limit(1000);
        book.ChargerFichierDemarrage();
    }
    EXPECT_FALSE(fs::exists(book.FichierDodev + ".nonlu"));
    EXPECT_EQ(book.MessageLectureIncomplete(),
              "Le fichier " + book.FichierDodev +
                  " n'a \xE9t\xE9 lu qu'en partie : 1 lien lu. Le fichier complet reste tel quel "
                  "dans " +
                  book.FichierDodev + " : il ne sera pas remplac\xE9 sans votre accord.");
    EXPECT_EQ(MessageOf<EFichierNonLu>([&] { book.SauverListes(); }),
              "Le fichier " + book.FichierDodev +
                  " n'a pas \xE9t\xE9 lu en entier : les liens qu'il contient ne sont pas tous "
                  "dans votre liste.");
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), original);

    book.SauverListes(true);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), original);
    // Only the link before the NUL was in the book, so the rest now exists only in the .nonlu
    // copy.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n1\r\nu1\r\nd1\r\n");
}

// A writer killed in its turn lets the next one in: the lock goes with it.
TEST_F(DataFileGuardTest, AWriterThatDiedHoldsNoTurn) {
    StartAndEdit();
    // The pipe lets the child report that it has the lock, so the parent never tries its save too
    // early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        // Stays in scope during the pause, so the lock is held until the process is killed.
        // SIGKILL runs no destructor: the release has to come from the system.
        const FileWriteLock lock(book.FichierDodev, std::chrono::milliseconds(0));
        char held = lock.Result() == FileWriteLock::State::Held ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) {
            ::_exit(1);
        }
        ::pause(); // killed in its turn
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    // Waits for the child's answer. As the parent has closed its own write end, a child that ends
    // without answering gives 0 here instead of blocking the test.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');
    book.AttenteEcriture = std::chrono::milliseconds(0);
    EXPECT_THROW(book.SauverListes(), EFichierOccupe);

    ::kill(writer, SIGKILL);
    // The writer must be fully gone before the next save: with a waiting time of 0, a lock not yet
    // released would make that save fail as busy.
    int status = 0;
    ::waitpid(writer, &status, 0);
    book.SauverListes();
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
}

TEST_F(DataFileGuardTest, StartUpRemovesWhatKilledSavesLeft) {
    WriteFileBytes(book.FichierDodev, FirstBook);
    const std::string dead =
        folder + "/.dodev.dat." + std::to_string(DeadProcessId()) + ".00000000deadbeef.tmp";
    // The parent process is running and is not this one, so its id in the name stands for another
    // program's save that must not be disturbed.
    const std::string live =
        folder + "/.dodev.dat." + std::to_string(::getppid()) + ".00000000000a11fe.tmp";
    WriteFileBytes(dead, std::string(1000, 'x'));
    WriteFileBytes(live, "a save in progress");
    book.ChargerFichierDemarrage();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}}));
}

TEST_F(DataFileGuardTest, RootSavingAUsersBookLeavesItTheirs) {
    if (!RunsAsRoot()) {
        GTEST_SKIP() << "needs root";
    }
    WriteFileBytes(book.FichierDodev, FirstBook);
    // Gives the book an owner and group other than root's 0, so a replacement file simply created
    // by root would be noticed below.
    ASSERT_EQ(::chown(book.FichierDodev.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(book.FichierDodev.c_str(), 0600), 0);
    book.ChargerFichierDemarrage();
    SetBook({{"n", "u", "d"}});
    book.SauverListes();

    struct stat info {};
    ASSERT_EQ(::stat(book.FichierDodev.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    // The mask drops the file type bits and keeps the permissions: a regular file's 0100600
    // becomes 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n\r\nu\r\nd\r\n");
}

} // namespace
