/*
 * Copies whole files as raw bytes: both sides open in binary mode, so line endings and zero bytes
 * stay exactly as given.
 */
#include "TempHome.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    const fs::path p(path);
    if (p.has_parent_path()) {
        fs::create_directories(p.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file and an empty one give the same result here.
    if (!in) {
        return {};
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
