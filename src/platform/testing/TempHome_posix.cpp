/*
 * Builds the throwaway home on the first TestHome call, and the static object's destructor deletes
 * it at exit. The environment changes only at that call, so code that reads HOME must run after
 * it.
 */
#include "TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct HomeFolder {
    std::string path;
    HomeFolder() {
        std::string pattern = (fs::temp_directory_path() / "dodev-test-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so pattern then holds the real folder name.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path = pattern;
        fs::create_directories(path + "/.config");
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
        // Qt wants a private runtime folder and warns when there is none.
        fs::create_directories(path + "/runtime");
        fs::permissions(path + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (path + "/runtime").c_str(), 1);
    }
    ~HomeFolder() {
        std::error_code ignored;
        // Gives back owner rights a test may have removed from the top folder; errors are dropped
        // because a destructor must not throw.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
};

} // namespace

const std::string& TestHome() {
    static HomeFolder home;
    return home.path;
}
