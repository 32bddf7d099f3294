#pragma once
// The commands that work on the book.
#include "Arguments.h"

#include <iosfwd>
#include <string>
#include <vector>

// Runs `line` (not Help or Version), writing its output to `out` and its
// warnings to `warnings`. Throws on failure, with nothing saved. Paths that
// are file names as the system has them are added to `rawPaths`, for the
// messages.
void RunCommand(const CommandLine& line, std::ostream& out, std::ostream& warnings,
                std::vector<std::string>& rawPaths);
