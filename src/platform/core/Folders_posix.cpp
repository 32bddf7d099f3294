/*
 * Takes the home folder from the environment or else the account record, and makes it absolute for
 * the data file.
 */
#include "Folders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

std::string DefaultDataFolder() {
    std::string home = HomeFolder();
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(home.empty() ? "/" : home, ec);
    if (!ec) {
        home = absolute.string();
    }
    // The root "/" ends as "", so that appending a separator gives "/" again; "/home/u//" ends as
    // "/home/u".
    while (!home.empty() && home.back() == '/') {
        home.pop_back();
    }
    return home;
}
