// The one routine that writes the program's files: links, owner and mode,
// backup, failures, and the clean-up of what killed writers leave.
#include "platform/core/SafeWrite.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/Files.h"
#include "platform/testing/DeadProcess.h"
#include "platform/testing/ErrorMessage.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestFolder.h"
#include "platform/testing/TestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

FileIdentity Replace(const std::string& path, const std::string& bytes,
                     ReplaceOptions options = {}) {
    return ReplaceFileContents(
        path, [&](FileSink& sink) { sink.Write(bytes); }, options);
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

TEST(SafeWriteTest, StreamedBytesArriveWholeWithTheirHash) {
    const std::string path = TestFolder() + "/dodev.dat";
    // Pieces smaller and larger than the sink's buffer, empty ones between.
    const std::vector<std::string> pieces = {"a",
                                             "",
                                             std::string(5 << 20, 'b'),
                                             "",
                                             std::string(3 << 20, 'c'),
                                             std::string(2 << 20, 'd')};
    std::string whole;
    for (const auto& piece : pieces) {
        whole += piece;
    }
    const FileIdentity identity = ReplaceFileContents(path, [&](FileSink& sink) {
        for (const auto& piece : pieces) {
            sink.Write(piece);
        }
    });
    EXPECT_EQ(ReadFileBytes(path), whole);
    EXPECT_TRUE(identity.known);
    EXPECT_EQ(identity.size, whole.size());
    EXPECT_EQ(identity.contentHash, ContentHash(whole));
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Unchanged);

    // Unhashed, for a writer that ends with its write: the same bytes, and
    // nothing claimed about them.
    const FileIdentity unhashed = ReplaceFileContents(
        path, [&](FileSink& sink) { sink.Write(whole); }, {.hashContent = false});
    EXPECT_EQ(ReadFileBytes(path), whole);
    EXPECT_FALSE(unhashed.known);
}

TEST(SafeWriteTest, FailuresLeaveTheOldFileWholeAndNoTemporaryFile) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    WriteFileBytes(path, "old");

    EXPECT_THROW(ReplaceFileContents(path,
                                     [](FileSink& sink) {
                                         sink.Write("half");
                                         throw std::runtime_error("producer failed");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(Entries(folder), Names{"dodev.dat"});

    {
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_EQ(MessageOf<EWriteError>(
                      [&] { Replace(path, std::string(5000, 'x'), {.keepBackup = true}); }),
                  "Stream write error");
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(Entries(folder), Names{"dodev.dat"});

    EXPECT_EQ(MessageOf<EFCreateError>([] { Replace("", "x"); }), "Cannot create file ");
}

TEST(SafeWriteTest, LinksAreFollowedAndStayLinks) {
    const std::string folder = TestFolder();
    fs::create_directories(folder + "/dotfiles/deep");
    WriteFileBytes(folder + "/dotfiles/deep/real.reg", "old");
    fs::create_symlink("deep/real.reg", folder + "/dotfiles/relative");
    fs::create_symlink(folder + "/dotfiles/relative", folder + "/absolute"); // a chain of two

    Replace(folder + "/absolute", "new", {.keepBackup = true});

    EXPECT_TRUE(fs::is_symlink(folder + "/absolute"));
    EXPECT_TRUE(fs::is_symlink(folder + "/dotfiles/relative"));
    EXPECT_EQ(ReadFileBytes(folder + "/dotfiles/deep/real.reg"), "new");
    // The backup and any temporary file belong beside the file itself.
    EXPECT_EQ(Entries(folder + "/dotfiles/deep"), (Names{"real.reg", "real.reg.bak"}));
    EXPECT_EQ(BackupPathOf(folder + "/absolute"), folder + "/dotfiles/deep/real.reg.bak");

    // A link to a file not there yet: the file is made, the link kept.
    fs::create_symlink("later.dat", folder + "/pending");
    Replace(folder + "/pending", "made");
    EXPECT_TRUE(fs::is_symlink(folder + "/pending"));
    EXPECT_EQ(ReadFileBytes(folder + "/later.dat"), "made");

    // A link into a folder that is not there (a drive not mounted): refused,
    // and the link stays as it was.
    fs::create_symlink(folder + "/unmounted/dodev.dat", folder + "/dangling");
    EXPECT_THROW(Replace(folder + "/dangling", "x"), EFCreateError);
    EXPECT_EQ(fs::read_symlink(folder + "/dangling"), folder + "/unmounted/dodev.dat");

    // Links that loop name no file.
    fs::create_symlink("loop2", folder + "/loop1");
    fs::create_symlink("loop1", folder + "/loop2");
    EXPECT_THROW(Replace(folder + "/loop1", "x"), EFCreateError);
    EXPECT_TRUE(fs::is_symlink(folder + "/loop1"));
}

TEST(SafeWriteTest, TheReplacedFileKeepsItsModeAndOwner) {
    const std::string path = TestFolder() + "/dodev.dat";
    WriteFileBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    const bool root = RunsAsRoot();
    // Root saving a user's file must not take it over.
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);

    Replace(path, "new", {.keepBackup = true});
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(ReadFileBytes(path), "new");
    const struct stat backup = StatOf(path + ".bak");
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    EXPECT_EQ(backup.st_uid, owner);
}

TEST(SafeWriteTest, OneBackupOfTheReplacedFileWithoutCopyingIt) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    Replace(path, "first", {.keepBackup = true});
    EXPECT_EQ(Entries(folder), Names{"dodev.dat"}); // nothing replaced, nothing kept

    const ino_t firstInode = StatOf(path).st_ino;
    Replace(path, "second", {.keepBackup = true});
    EXPECT_EQ(ReadFileBytes(path + ".bak"), "first");
    EXPECT_EQ(StatOf(path + ".bak").st_ino, firstInode); // the old file itself

    Replace(path, "third", {.keepBackup = true});
    EXPECT_EQ(ReadFileBytes(path + ".bak"), "second");
    Replace(path, "fourth"); // the settings file keeps none
    EXPECT_EQ(ReadFileBytes(path + ".bak"), "second");
    EXPECT_EQ(Entries(folder), (Names{"dodev.dat", "dodev.dat.bak"}));

    // A save killed between making the backup and the rename leaves the
    // backup as a second name of the file; the next save must not leave its
    // own temporary name behind.
    fs::remove(path + ".bak");
    fs::create_hard_link(path, path + ".bak");
    Replace(path, "fifth", {.keepBackup = true});
    EXPECT_EQ(ReadFileBytes(path + ".bak"), "fourth");
    EXPECT_EQ(Entries(folder), (Names{"dodev.dat", "dodev.dat.bak"}));
}

// A large backup that a save replaces is kept aside, and the save after
// writes its new file into that file's room instead of asking for a new one.
TEST(SafeWriteTest, ALargeReplacedBackupIsTheRoomOfTheNextSave) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    const std::string spare = folder + "/.dodev.dat.old";
    const auto large = [](char c) { return std::string((1 << 20) + 5, c); };
    Replace(path, large('a'), {.keepBackup = true});
    Replace(path, large('b'), {.keepBackup = true});
    const ino_t first = StatOf(path + ".bak").st_ino;
    Replace(path, large('c'), {.keepBackup = true});
    EXPECT_EQ(Entries(folder), (Names{".dodev.dat.old", "dodev.dat", "dodev.dat.bak"}));
    EXPECT_EQ(ReadFileBytes(spare), large('a'));
    EXPECT_EQ(StatOf(spare).st_ino, first);

    // Written over from its start and cut at the new end, with the old
    // file's mode.
    ::chmod(path.c_str(), 0640);
    Replace(path, "d", {.keepBackup = true});
    EXPECT_EQ(StatOf(path).st_ino, first);
    EXPECT_EQ(ReadFileBytes(path), "d");
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(path + ".bak"), large('c'));
    EXPECT_EQ(ReadFileBytes(spare), large('b'));

    // A spare with another name elsewhere is not written over.
    fs::create_hard_link(spare, folder + "/elsewhere");
    Replace(path, "e", {.keepBackup = true});
    EXPECT_EQ(ReadFileBytes(folder + "/elsewhere"), large('b'));
    EXPECT_EQ(ReadFileBytes(path), "e");
    EXPECT_EQ(ReadFileBytes(spare), large('c'));
    fs::remove(folder + "/elsewhere");

    // A write over the spare that fails leaves the book and its backup whole.
    Replace(path, large('f'), {.keepBackup = true});
    Replace(path, large('g'), {.keepBackup = true});
    Replace(path, large('h'), {.keepBackup = true});
    ASSERT_EQ(ReadFileBytes(spare), large('f'));
    EXPECT_THROW(ReplaceFileContents(
                     path,
                     [](FileSink& sink) {
                         sink.Write("half");
                         throw std::runtime_error("producer failed");
                     },
                     {.keepBackup = true}),
                 std::runtime_error);
    EXPECT_EQ(ReadFileBytes(path), large('h'));
    EXPECT_EQ(ReadFileBytes(path + ".bak"), large('g'));
    EXPECT_EQ(Entries(folder), (Names{"dodev.dat", "dodev.dat.bak"}));
}

// A backup that cannot take the old file names itself in the error; given a
// place for that error, the write goes on without it.
TEST(SafeWriteTest, ABackupThatCannotBeMadeNamesTheBackup) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    WriteFileBytes(path, "old");
    fs::create_directories(path + ".bak/inside");

    EXPECT_EQ(MessageOf<EFCreateError>([&] { Replace(path, "new", {.keepBackup = true}); }),
              "Cannot create file " + path + ".bak");
    EXPECT_EQ(ReadFileBytes(path), "old");

    std::string failure;
    const FileIdentity identity =
        Replace(path, "new", {.keepBackup = true, .backupFailure = &failure});
    EXPECT_EQ(failure, "Cannot create file " + path + ".bak");
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Unchanged);
    EXPECT_TRUE(fs::is_directory(path + ".bak/inside"));
    EXPECT_EQ(Entries(folder), (Names{"dodev.dat", "dodev.dat.bak"}));
}

TEST(SafeWriteTest, FileIdentityTellsAnotherWriterFromATouch) {
    const std::string folder = TestFolder();
    const std::string path = folder + "/dodev.dat";
    const FileIdentity identity = Replace(path, "links");
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Unchanged);

    // Touched, or written again with the same bytes under a new inode.
    const timespec times[2] = {{1, 0}, {1, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Unchanged);
    WriteFileBytes(folder + "/copy", "links");
    fs::rename(folder + "/copy", path);
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Unchanged);

    // Other bytes of the same length, in place, with the old times back.
    WriteFileBytes(path, "LINKS");
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Changed);

    fs::remove(path);
    EXPECT_EQ(CompareWithDisk(path, identity), DiskState::Missing);
    EXPECT_EQ(CompareWithDisk(folder, identity), DiskState::Missing);
}

TEST(SafeWriteTest, WriterTemporaryNamesAreRecognisedExactly) {
    struct Case {
        const char* name;
        bool ours;
        long pid;
    };
    const Case cases[] = {
        {".dodev.dat.1234.0123456789abcdef.tmp", true, 1234},
        {".dodev.dat.7.1a2b.tmp", true, 7}, // written by earlier versions
        {".dodev.dat.1234.0123456789ABCDEF.tmp", false, 0},
        {".dodev.dat.1234.0123456789abcdef0.tmp", false, 0},
        {".dodev.dat.0.12.tmp", false, 0},
        {".dodev.dat.99999999999.12.tmp", false, 0},
        {".dodev.dat.12.tmp", false, 0},
        {".dodev.dat.x12.34.tmp", false, 0},
        {".dodev.dat.12..tmp", false, 0},
        {".dodev.dat.12.34.tmp.old", false, 0},
        {"dodev.dat.12.34.tmp", false, 0},
        {".dodev.da.12.34.tmp", false, 0},
        {".dodev.datx12.34.tmp", false, 0},
        {".autre.dat.12.34.tmp", false, 0},
    };
    for (const Case& c : cases) {
        long pid = 0;
        EXPECT_EQ(IsWriterTemporaryName(c.name, "dodev.dat", pid), c.ours) << c.name;
        EXPECT_EQ(pid, c.pid) << c.name;
    }
}

TEST(SafeWriteTest, CleanUpRemovesOnlyWhatDeadWritersLeft) {
    const std::string folder = TestFolder();
    fs::create_directories(folder + "/real");
    WriteFileBytes(folder + "/real/dodev.dat", "links");
    fs::create_symlink("real/dodev.dat", folder + "/dodev.dat");
    const std::string dead = std::to_string(DeadProcessId());
    const std::string alive = std::to_string(::getppid());
    const std::string mine = std::to_string(::getpid());

    const Names removed = {
        ".dodev.dat." + dead + ".00000000000000aa.tmp",
        ".dodev.dat.bak." + dead + ".00000000000000bb.tmp",
    };
    const Names kept = {
        "dodev.dat",
        ".dodev.dat." + alive + ".00000000000000cc.tmp",
        ".dodev.dat." + mine + ".00000000000000dd.tmp",
        ".dodev.dat." + dead + ".00000000000000ee.tmp.keep",
        ".autre.dat." + dead + ".00000000000000ff.tmp",
        ".dodev.dat." + dead + ".0000000000000a11.tmp", // locked: a writer is at work
        ".dodev.dat." + dead + ".0000000000000a22.tmp", // a folder
        ".dodev.dat." + dead + ".0000000000000a33.tmp", // a link
    };
    for (const auto& name : removed) {
        WriteFileBytes(folder + "/real/" + name, "debris");
    }
    for (std::size_t i = 1; i < 6; ++i) {
        WriteFileBytes(folder + "/real/" + kept[i], "other");
    }
    const int locked = ::open((folder + "/real/" + kept[5]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    fs::create_directories(folder + "/real/" + kept[6]);
    fs::create_symlink("dodev.dat", folder + "/real/" + kept[7]);
    // Beside the link, not beside the file: not where our writes put them.
    WriteFileBytes(folder + "/" + removed[0], "elsewhere");

    EXPECT_EQ(RemoveDeadWritersTemporaries(folder + "/dodev.dat"), 2);
    ::close(locked);
    Names expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(folder + "/real"), expected);
    EXPECT_TRUE(fs::exists(folder + "/" + removed[0]));

    EXPECT_EQ(RemoveDeadWritersTemporaries(""), 0);
    EXPECT_EQ(RemoveDeadWritersTemporaries(folder + "/missing/dodev.dat"), 0);
}

TEST(SafeWriteTest, PathsOfThisSystemAreAbsolute) {
    const std::pair<std::string, bool> cases[] = {
        {"/home/kyo/dodev.dat", true},
        {"//dodev.dat", true},
        {"C:\\Donn\xE9"
         "es\\dodev.dat",
         false},
        {"c:\\dodev.dat", false},
        {"\\\\serveur\\partage\\dodev.dat", false},
        {"dodev.dat", false},
        {"./dodev.dat", false},
        {"~/dodev.dat", false},
        {"", false},
        {std::string("/a\0b", 4), false},
    };
    for (const auto& [path, ours] : cases) {
        EXPECT_EQ(IsPathOfThisSystem(path), ours) << path;
    }
}

} // namespace
