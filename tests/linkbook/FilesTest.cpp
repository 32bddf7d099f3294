#include "platform/core/Files.h"
#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(FilesTest, FileExistsOnlyForFiles) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "/file", "x");
    fs::create_symlink("file", folder + "/link");
    EXPECT_TRUE(FileExists(folder + "/file"));
    EXPECT_TRUE(FileExists(folder + "/link"));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + "/missing"));
    EXPECT_FALSE(FileExists(""));
}

TEST(FilesTest, CopyFileOverwritesUnlessAskedNotTo) {
    const std::string folder = TestFolder();
    const std::string from = folder + "/from";
    const std::string to = folder + "/to";
    WriteFileBytes(from, "new");

    EXPECT_TRUE(CopyFileA(from, to, true));
    EXPECT_EQ(ReadFileBytes(to), "new");

    WriteFileBytes(to, "old");
    EXPECT_FALSE(CopyFileA(from, to, true));
    EXPECT_EQ(ReadFileBytes(to), "old");
    EXPECT_TRUE(CopyFileA(from, to, false));
    EXPECT_EQ(ReadFileBytes(to), "new");

    EXPECT_FALSE(CopyFileA(folder + "/missing", to, false));
    EXPECT_FALSE(CopyFileA(from, folder + "/no/such/folder", false));
    EXPECT_FALSE(CopyFileA(from, folder, false));
}

TEST(FilesTest, MoveFileNeverReplacesWhatIsThere) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "/a", "a");
    WriteFileBytes(folder + "/b", "b");
    EXPECT_FALSE(MoveFileA(folder + "/a", folder + "/b"));
    EXPECT_EQ(ReadFileBytes(folder + "/a"), "a");
    EXPECT_EQ(ReadFileBytes(folder + "/b"), "b");

    EXPECT_TRUE(MoveFileA(folder + "/a", folder + "/c"));
    EXPECT_FALSE(fs::exists(folder + "/a"));
    EXPECT_EQ(ReadFileBytes(folder + "/c"), "a");
}

TEST(FilesTest, ExtractFilePathKeepsTheLastSeparator) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/kyo/dodev.dat", "/home/kyo/"}, {"/dodev.dat", "/"}, {"//dodev.dat", "//"},
        {"/home/kyo/", "/home/kyo/"},          {"dodev.dat", ""},   {"", ""},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(ExtractFilePath(path), folder) << path;
    }
    EXPECT_EQ(PathDelim(), '/');
}

// Sets or unsets HOME for one test and puts it back afterwards.
class HomeVariable {
public:
    explicit HomeVariable(const char* value) {
        if (const char* old = std::getenv("HOME")) {
            previous_ = old;
        }
        if (value) {
            ::setenv("HOME", value, 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    ~HomeVariable() {
        if (previous_) {
            ::setenv("HOME", previous_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    std::optional<std::string> previous_;
};

TEST(FilesTest, DefaultDataFileIsInTheHomeFolderAsAnAbsolutePath) {
    EXPECT_EQ(CheminFichierParDefaut(), TestHome() + "/dodev.dat");
    {
        HomeVariable home("/");
        EXPECT_EQ(CheminFichierParDefaut(), "/dodev.dat");
    }
    {
        HomeVariable home("relative/home/");
        EXPECT_EQ(CheminFichierParDefaut(),
                  fs::current_path().string() + "/relative/home/dodev.dat");
    }
    const std::string fromPasswd = std::string(::getpwuid(::getuid())->pw_dir);
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        HomeVariable home(unset);
        EXPECT_EQ(CheminFichierParDefaut(), (fromPasswd == "/" ? "" : fromPasswd) + "/dodev.dat");
    }
}

} // namespace
