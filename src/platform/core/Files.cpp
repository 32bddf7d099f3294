#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
    const auto options =
        failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    try {
        std::error_code ec;
        return fs::copy_file(from, to, options, ec) && !ec;
    } catch (...) {
        // Only allocation can throw here; the caller expects a plain yes or no.
        return false;
    }
}

bool MoveFileA(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // The file system cannot rename without replacing: a hard link cannot
    // replace either, so link then unlink keeps the same promise.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

std::string ExtractFilePath(const std::string& path) {
    const auto slash = path.rfind(PathDelim());
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

char PathDelim() {
    return '/';
}
