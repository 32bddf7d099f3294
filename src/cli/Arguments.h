#pragma once
// The command line's grammar: [--file PATH] COMMAND [ARGUMENTS], options
// anywhere before "--".
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class Command { Help, Version, List, Search, Add, Delete, Import, Export };

struct CommandLine {
    Command command = Command::Help;
    std::optional<std::string> file; // --file PATH
    std::vector<std::string> arguments;
};

// A command line that does not follow the grammar; the message is UTF-8.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CommandLine ParseArguments(const std::vector<std::string>& arguments);

// What --help prints (UTF-8).
extern const char* const HelpText;
