#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Exit codes: success, a failure (one line on `err`), a usage error.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Runs one command line (without the program's name) and returns its exit
// code. Arguments and output are UTF-8.
int RunDodevKyo(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
