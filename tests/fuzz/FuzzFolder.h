#pragma once
// A folder of the fuzz run's own for the files a target writes, removed at
// exit: in memory (/dev/shm) when the system has it, so that the flushes of
// every save cost nothing; DODEV_FUZZ_FOLDER names another place.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

inline const std::string& FuzzFolder() {
    struct Folder {
        std::string path;
        Folder() {
            namespace fs = std::filesystem;
            std::vector<fs::path> bases;
            if (const char* chosen = std::getenv("DODEV_FUZZ_FOLDER"); chosen && *chosen) {
                bases.emplace_back(chosen);
            }
#ifndef _WIN32
            bases.emplace_back("/dev/shm");
#endif
            bases.push_back(fs::temp_directory_path());
            const auto seed = static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count());
            for (const fs::path& base : bases) {
                for (unsigned n = 0; n < 100 && path.empty(); ++n) {
                    const fs::path candidate =
                        base / ("dodev-fuzz-" + std::to_string(seed) + "-" + std::to_string(n));
                    std::error_code error;
                    // Made here and now, so it is ours alone.
                    if (fs::create_directory(candidate, error)) {
                        path = candidate.string();
                    } else if (error) {
                        break; // not a place we may write: the next one
                    }
                }
                if (!path.empty()) {
                    return;
                }
            }
            throw std::runtime_error("cannot make the fuzz folder");
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Folder folder;
    return folder.path;
}
