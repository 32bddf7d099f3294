#include "TempHome.h"

#include "platform/core/WinTypes.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void SetVariable(const char* name, const std::string& value) {
    // _putenv_s sets the system's copy too, which GetEnvironmentVariable reads.
    if (::_putenv_s(name, value.c_str()) != 0) {
        throw std::runtime_error(std::string("cannot set ") + name);
    }
}

// A folder of the test process's own under the system's temporary folder
// (the Wine prefix's, under the build folder, when the tests run there).
struct HomeFolder {
    std::string path;
    HomeFolder() {
        char base[MAX_PATH + 1];
        const DWORD length = ::GetTempPathA(sizeof base, base);
        if (length == 0 || length > MAX_PATH) {
            throw std::runtime_error("no temporary folder");
        }
        for (unsigned attempt = 0; path.empty(); ++attempt) {
            std::string candidate = std::string(base) + "dodev-test-" +
                                    std::to_string(::GetCurrentProcessId()) + "-" +
                                    std::to_string(::GetTickCount64() + attempt);
            if (::CreateDirectoryA(candidate.c_str(), nullptr)) {
                path = std::move(candidate);
            } else if (::GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) {
                throw std::runtime_error("cannot make a temporary folder");
            }
        }
        fs::create_directories(path + "\\.config");
        SetVariable("HOME", path);
        SetVariable("USERPROFILE", path);
        SetVariable("XDG_CONFIG_HOME", path + "\\.config");
    }
    ~HomeFolder() {
        // A read-only file would stop the removal here.
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(path, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(path, ignored);
    }
};

} // namespace

const std::string& TestHome() {
    static HomeFolder home;
    return home.path;
}
