// POSIX only: links, '/' paths and the home folder of the account.
#include "BookFixture.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Files.h"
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

// The link's target is relative, so it is looked up from the link's own folder and not from the
// current one.
TEST(FilesTest, FileExistsThroughALink) {
    const std::string folder = TestFolder();
    WriteFileBytes(folder + "/file", "x");
    fs::create_symlink("file", folder + "/link");
    EXPECT_TRUE(FileExists(folder + "/link"));
}

TEST(FilesTest, ExtractFilePathKeepsTheLastSeparator) {
    // The result is everything up to and including the last '/': both slashes of "//dodev.dat"
    // stay, a path ending in '/' comes back whole, and a bare name gives an empty folder.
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
    // A null value unsets HOME, while "" sets it to an empty text. The old value is copied first,
    // because the pointer from getenv may not survive the setenv or unsetenv below.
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
    // Empty when HOME was not set at all, so that the destructor unsets it again instead of
    // leaving it set to an empty text.
    std::optional<std::string> previous_;
};

TEST(FilesTest, DefaultDataFileIsInTheHomeFolderAsAnAbsolutePath) {
    EXPECT_EQ(CheminFichierParDefaut(), TestHome() + "/dodev.dat");
    {
        HomeVariable home("/");
        EXPECT_EQ(CheminFichierParDefaut(), "/dodev.dat");
    }
    {
        // A relative HOME is completed with the current folder, and its closing slash must not be
        // doubled before the file name.
        HomeVariable home("relative/home/");
        EXPECT_EQ(CheminFichierParDefaut(),
                  fs::current_path().string() + "/relative/home/dodev.dat");
    }
    const std::string fromPasswd = std::string(::getpwuid(::getuid())->pw_dir);
    // An unset and an empty HOME both fall back on the home folder in the account's passwd entry.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        HomeVariable home(unset);
        // For an account whose home is "/", the folder is dropped so that the expected path is
        // "/dodev.dat" and not "//dodev.dat".
        EXPECT_EQ(CheminFichierParDefaut(), (fromPasswd == "/" ? "" : fromPasswd) + "/dodev.dat");
    }
}

} // namespace
