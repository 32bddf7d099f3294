#pragma once
// A folder of the fuzz run's own for the files a target writes, removed at
// exit: in memory (/dev/shm) when the system has it, so that the flushes of
// every save cost nothing; DODEV_FUZZ_FOLDER names another place.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

inline const std::string& FuzzFolder() {
    struct Folder {
        std::string path;
        Folder() {
            namespace fs = std::filesystem;
            const char* chosen = std::getenv("DODEV_FUZZ_FOLDER");
            std::string base = chosen && *chosen ? chosen : "/dev/shm";
            if (!fs::is_directory(base) || ::access(base.c_str(), W_OK) != 0) {
                base = fs::temp_directory_path().string();
            }
            std::string pattern = base + "/dodev-fuzz-XXXXXX";
            if (!::mkdtemp(pattern.data())) {
                throw std::runtime_error("cannot make the fuzz folder");
            }
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Folder folder;
    return folder.path;
}
