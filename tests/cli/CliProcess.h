#pragma once
// Runs the built dodev-kyo as a separate process with a HOME of the test's
// own, and collects what it prints.
#include <atomic>
#include <string>
#include <vector>

struct CliResult {
    int exitCode = -1; // 128 + signal when killed
    std::string out;
    std::string err;
};

// `home` becomes HOME, and home + "/.config" XDG_CONFIG_HOME. With
// `outputFile`, standard output goes there instead. A run that takes longer
// than 60 seconds is killed and fails the test.
// `started`, when given, learns the process id once it runs.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& home,
                 const char* outputFile = nullptr, std::atomic<int>* started = nullptr);
