#pragma once
// Each test process works in a folder of its own: HOME and XDG_CONFIG_HOME
// (and USERPROFILE on Windows) point into it, so nothing touches the user's
// files.
#include <string>

// The test's temporary HOME, made on first use and removed at exit.
const std::string& TestHome();

// Writes `bytes` to `path` (folders made as needed).
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);
