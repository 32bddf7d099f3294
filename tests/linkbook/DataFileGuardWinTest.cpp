// Windows only: the guard against losing links that are only on disk, with
// Windows' file times, file replacement and process ids.
#include "linkbook/DataFileGuard.h"

#include "DataFileGuardFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/WinTypes.h"
#include "platform/testing/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A process of this test's own program, held before it runs a thing: alive
// until Stop(), dead after.
class Child {
public:
    // Starts this test program a second time. The path is quoted so that a space in it does not
    // end the program name, and GetModuleFileNameA gives its length without the closing NUL, hence
    // the explicit length.
    Child() {
        char self[MAX_PATH];
        const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string command = "\"" + std::string(self, length) + "\" --gtest_list_tests";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // CREATE_SUSPENDED keeps the main thread from running, and nothing here resumes it: the
        // process has an id and counts as alive, yet cannot end by itself before Stop().
        started_ = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE,
                                    CREATE_SUSPENDED, nullptr, nullptr, &startup, &process_);
        EXPECT_TRUE(started_) << "cannot start " << command;
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Stop() leaves process_ as it was, so the id can still be read once the process is dead; the
    // start-up test names files after such an id.
    long Id() const { return static_cast<long>(process_.dwProcessId); }
    void Stop() {
        // The flag lets the destructor follow an explicit Stop() without closing the handles
        // twice. TerminateProcess only requests the end, so the wait is needed before the process
        // can be counted as dead.
        if (started_) {
            ::TerminateProcess(process_.hProcess, 0);
            ::WaitForSingleObject(process_.hProcess, INFINITE);
            ::CloseHandle(process_.hThread);
            ::CloseHandle(process_.hProcess);
            started_ = false;
        }
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

TEST_F(DataFileGuardTest, AFileChangedByAnotherWriterIsNotReplacedWithoutAsking) {
    StartAndEdit();
    // The file changes after the book was read and edited, so a plain save would lose links that
    // are only on disk.
    WriteFileBytes(book.FichierDodev, OtherProgramsBook);

    EXPECT_EQ(MessageOf<EFichierModifie>([&] { book.SauverListes(); }),
              "Le fichier " + book.FichierDodev +
                  " a \xE9t\xE9 modifi\xE9 par un autre programme.");
    // The refused save must leave everything as it was: the other program's bytes, the modified
    // flag and an empty log, so no beep or pause either.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), OtherProgramsBook);
    EXPECT_EQ(book.ListeModifiee, Oui);
    EXPECT_EQ(services.log, Log{});

    // Passing true answers the question: the book is written, and the bytes it replaces are kept
    // in the .bak file.
    book.SauverListes(true);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), OtherProgramsBook);
    // This call would throw if the guard still compared with the file read at the start. The
    // backup then holds the previous save's bytes, which shows that a second write took place.
    book.SauverListes(); // the file written is the one now known
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".bak"), Written());
}

TEST_F(DataFileGuardTest, WhatDoesNotChangeTheLinksNeedsNoQuestion) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> otherProgram;
    };
    // In each case the links on disk are still those the book was read from, or there is no file
    // left to lose, so a save without true must not throw.
    const Case cases[] = {
        {"nobody wrote it", [](const std::string&) {}},
        {"only touched",
         [](const std::string& path) {
             // The right to write attributes is all SetFileTime needs; the content is not opened
             // for writing.
             const HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(file, INVALID_HANDLE_VALUE);
             // A FILETIME is a low and a high half counting 100 ns steps from 1601: {1, 1} is
             // 4294967297 steps, about 429 seconds after the start of 1601, so it differs from any
             // time the file was just given.
             const FILETIME longAgo{1, 1};
             EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &longAgo));
             ::CloseHandle(file);
         }},
        {"written again with the same bytes",
         [](const std::string& path) {
             // The same bytes arrive in a new file moved over the old one, so the path leads to
             // another file with other times. Only comparing the content can tell that no link
             // changed.
             WriteFileBytes(path + ".new", FirstBook);
             EXPECT_TRUE(
                 ::MoveFileExA((path + ".new").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
         }},
        {"deleted", [](const std::string& path) { EXPECT_TRUE(::DeleteFileA(path.c_str())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly read and edited book, since the save of the case before
        // has changed the file.
        StartAndEdit();
        c.otherProgram(book.FichierDodev);
        book.SauverListes();
        EXPECT_EQ(ReadFileBytes(book.FichierDodev), Written());
    }
}

TEST_F(DataFileGuardTest, StartUpRemovesWhatKilledSavesLeft) {
    WriteFileBytes(book.FichierDodev, FirstBook);
    // This process is ended at once, so its id stands for a writer killed during a save, while the
    // next one stays alive to the end of the test.
    Child gone;
    gone.Stop();
    const Child running;
    // The names follow one pattern: a dot, the name of the file being written, the writer's
    // process id, 16 hexadecimal digits and .tmp. The backup's temporary file has .bak before the
    // id.
    const std::string dead =
        folder + "\\.dodev.dat." + std::to_string(gone.Id()) + ".00000000deadbeef.tmp";
    const std::string deadBackup =
        folder + "\\.dodev.dat.bak." + std::to_string(gone.Id()) + ".0000000000000001.tmp";
    const std::string live =
        folder + "\\.dodev.dat." + std::to_string(running.Id()) + ".00000000000a11fe.tmp";
    // Its process id was taken again, but its writer still holds it open.
    const std::string held =
        folder + "\\.dodev.dat." + std::to_string(gone.Id()) + ".0000000000000002.tmp";
    for (const std::string& path : {dead, deadBackup, live, held}) {
        WriteFileBytes(path, "a save in progress");
    }
    // Share mode 0 makes every other attempt to open the file fail, deletion included. The handle
    // has to stay open across the start-up call, or this file would look like the other leftovers
    // of the dead process.
    const HANDLE writer =
        ::CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    book.ChargerFichierDemarrage();
    ::CloseHandle(writer);
    // Both files of the dead process go, the one of the running process stays because of its id,
    // and the held one stays although its id is the dead one's.
    EXPECT_FALSE(FileExists(dead));
    EXPECT_FALSE(FileExists(deadBackup));
    EXPECT_TRUE(FileExists(live));
    EXPECT_TRUE(FileExists(held));
    EXPECT_EQ(Book(), (std::vector<Link>{{"n1", "u1", "d1"}}));
}

// A file another program holds open at start-up cannot be read; the save
// that follows must not write the empty book over it.
TEST_F(DataFileGuardTest, AFileLockedAtStartUpIsNotWrittenOver) {
    WriteFileBytes(book.FichierDodev, FirstBook);
    {
        // With share mode 0 nobody else can open the file, even to read it, until the handle is
        // closed at the end of this block.
        const HANDLE other = ::CreateFileA(book.FichierDodev.c_str(), GENERIC_WRITE, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        EXPECT_EQ(MessageOf<EFOpenError>([&] { book.ChargerFichierDemarrage(); }),
                  "Cannot open file " + book.FichierDodev);
        EXPECT_EQ(book.FichierNonLu, book.FichierDodev);
        book.ListeModifiee = Oui;
        // The plain save stops at the question about the unread file. With true it gets past the
        // question, but the file still cannot be replaced while the other handle is open, so the
        // error is a different one.
        EXPECT_THROW(book.SauverListes(), EFichierNonLu);
        EXPECT_THROW(book.SauverListes(true), EFCreateError);
        ::CloseHandle(other);
    }
    // Neither attempt touched the file, and the flag still says that there is something to save.
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), FirstBook);
    EXPECT_EQ(book.ListeModifiee, Oui);

    // Once the other program lets go, the save still asks; told to replace
    // it, it keeps the unread book aside first.
    SetBook({{"n", "u", "d"}});
    EXPECT_THROW(book.SauverListes(), EFichierNonLu);
    book.SauverListes(true);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev + ".nonlu"), FirstBook);
    EXPECT_EQ(ReadFileBytes(book.FichierDodev), "n\r\nu\r\nd\r\n");
}

} // namespace
