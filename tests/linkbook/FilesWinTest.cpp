// Windows only: the data file through the real file API: its share modes,
// ReplaceFileA, attributes, devices and Windows paths.
#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/WinTypes.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The file held open by "another program" for as long as it lives.
class OpenElsewhere {
public:
    // Access is what the other program does with the file, share is what it lets others do
    // meanwhile. Windows checks both against every later open until the handle is closed.
    OpenElsewhere(const std::string& path, DWORD access, DWORD share)
        : handle_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
        // A check that returns cannot be used in a constructor, so a failed open is reported and
        // the test goes on.
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot open " << path;
    }
    ~OpenElsewhere() { ::CloseHandle(handle_); }
    // A copy would close the same handle a second time.
    OpenElsewhere(const OpenElsewhere&) = delete;
    OpenElsewhere& operator=(const OpenElsewhere&) = delete;

private:
    HANDLE handle_;
};

TEST(FilesWin, TheDataFileIsCrLfLinesWrittenOverTheOldOne) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\dodev.dat";
    WriteFileBytes(path, "old content that is longer than the new one\r\n");
    // Hidden and archived: a replaced file keeps its attributes.
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));

    // The list has an empty line in the middle and a byte above 127, to show that neither is
    // dropped or changed on the way to the file.
    ListOf({"a", "", "b\xE9"}).SaveToFile(path, {.keepBackup = true});

    // The old content was longer than the new, so a write over it without cutting the rest would
    // leave its tail here.
    EXPECT_EQ(ReadFileBytes(path), "a\r\n\r\nb\xE9\r\n");
    EXPECT_EQ(ReadFileBytes(path + ".bak"), "old content that is longer than the new one\r\n");
    EXPECT_NE(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    // Only the file and its backup remain: the temporary file used for the save is gone.
    EXPECT_EQ(Entries(folder), (Lines{"dodev.dat", "dodev.dat.bak"}));
}

TEST(FilesWin, AFileAnotherProgramHasOpenIsNotWrittenOver) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\dodev.dat";
    WriteFileBytes(path, "old\r\n");
    const TStringList list = ListOf({"new"});
    struct Case {
        const char* what;
        DWORD access;
        DWORD share;
    };
    // The second reader shares everything, even deletion, and the save must still be refused. The
    // other two cases already block writing through their share modes.
    const Case cases[] = {
        {"a reader that lets others read", GENERIC_READ, FILE_SHARE_READ},
        {"a reader that lets everyone in", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"a writer", GENERIC_WRITE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case and closed at the end of the turn, so one case's share mode
        // does not weigh on the next.
        const OpenElsewhere other(path, c.access, c.share);
        EXPECT_EQ(MessageOf<EFCreateError>([&] { list.SaveToFile(path); }),
                  "Cannot create file " + path);
        // A refused save leaves no temporary file and no backup behind.
        EXPECT_EQ(Entries(folder), Lines{"dodev.dat"});
    }
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
}

// A read lets other programs read the file meanwhile, but not write it.
TEST(FilesWin, AFileIsReadUnlessAnotherProgramMayWriteIt) {
    const std::string path = TestFolder() + "\\dodev.dat";
    WriteFileBytes(path, "n\r\nu\r\nd\r\n");
    TStringList list;
    {
        // The reader shares reading only, which is enough for a load that does not ask to write.
        const OpenElsewhere reader(path, GENERIC_READ, FILE_SHARE_READ);
        list.LoadFromFile(path);
        EXPECT_EQ(list.Lines(), (Lines{"n", "u", "d"}));
    }
    // The writer here shares both reading and writing, so the refusal comes from the load's own
    // side: an open that does not share writing fails while a handle with write access exists.
    for (const DWORD access : {DWORD{GENERIC_WRITE}, DWORD{GENERIC_READ | GENERIC_WRITE}}) {
        const OpenElsewhere writer(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_EQ(MessageOf<EFOpenError>([&] { list.LoadFromFile(path); }),
                  "Cannot open file " + path);
        // The lines from the earlier load are still there: a failed load does not empty the list.
        EXPECT_EQ(list.Lines(), (Lines{"n", "u", "d"}));
    }
}

// A device answers to a file name in every folder; reading one could wait
// for ever.
TEST(FilesWin, DevicesAreNoDataFiles) {
    for (const std::string device : {"NUL", "CON", "COM1", "\\\\.\\NUL"}) {
        SCOPED_TRACE(device);
        TStringList list;
        EXPECT_THROW(list.LoadFromFile(device), EFOpenError);
        EXPECT_FALSE(FileExists(device));
    }
}

TEST(FilesWin, PathsAreWindowsPaths) {
    EXPECT_EQ(PathDelim(), '\\');
    EXPECT_EQ(CheminFichierParDefaut(), "c:\\dodev.dat");
    // The folder ends after the last '\' or after a drive's colon, so "c:dodev.dat" gives "c:",
    // which means the current folder of that drive and must not become "c:\".
    const std::pair<std::string, std::string> folders[] = {
        {"c:\\dodev.dat", "c:\\"},
        {"c:\\Mes liens\\dodev.dat", "c:\\Mes liens\\"},
        {"c:dodev.dat", "c:"},
        {"\\\\serveur\\partage\\dodev.dat", "\\\\serveur\\partage\\"},
        {"c:\\liens\\", "c:\\liens\\"},
        {"dodev.dat", ""},
        {"", ""},
    };
    for (const auto& [path, folder] : folders) {
        EXPECT_EQ(ExtractFilePath(path), folder) << path;
    }
    const std::pair<std::string, bool> paths[] = {
        {"c:\\dodev.dat", true},
        {"Z:\\", true},
        {"\\\\serveur\\partage\\dodev.dat", true},
        {"\\\\serveur\\partage\\", true},
        {"\\\\serveur\\partage", false},
        {"\\\\serveur", false},
        {"\\\\\\partage\\x", false},
        {"c:dodev.dat", false},
        {"\\dodev.dat", false},
        {"dodev.dat", false},
        {"/home/kyo/dodev.dat", false},
        {"1:\\dodev.dat", false},
        {std::string("c:\\a\0b", 6), false},
        {"", false},
    };
    for (const auto& [path, ofThisSystem] : paths) {
        EXPECT_EQ(IsPathOfThisSystem(path), ofThisSystem) << path;
    }
}

// Windows takes '/' between folders too: the temporary file still goes in
// the file's own folder, so that it can replace the file.
TEST(FilesWin, APathWithSlashesIsWrittenInItsOwnFolder) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "\\sub\\dodev.dat", "old\r\n");
    std::string slashed = folder + "/sub/dodev.dat";
    ListOf({"new"}).SaveToFile(slashed);
    EXPECT_EQ(ReadFileBytes(folder + "\\sub\\dodev.dat"), "new\r\n");
    // The main folder holds nothing but sub, so no temporary file was made or left at the wrong
    // level because of the '/'.
    EXPECT_EQ(Entries(folder), Lines{"sub"});
    EXPECT_EQ(Entries(folder + "\\sub"), Lines{"dodev.dat"});
}

// A NUL in a path would cut it short and name another file.
TEST(FilesWin, APathWithANulNamesNoFile) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\dodev.dat";
    WriteFileBytes(path, "old\r\n");
    // The length 5 counts the NUL and ".txt"; without it the text would end at the NUL and nothing
    // would be added. Passed on as a C string, this path would name the existing dodev.dat.
    const std::string cut = path + std::string("\0.txt", 5);
    TStringList list;
    EXPECT_THROW(list.LoadFromFile(cut), EFOpenError);
    EXPECT_THROW(ListOf({"new"}).SaveToFile(cut), EFCreateError);
    EXPECT_FALSE(FileExists(cut));
    EXPECT_FALSE(MoveFileA(cut, folder + "\\moved.dat"));
    // The file under the shortened name was neither written nor moved by the calls above.
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
}

} // namespace
