/*
 * Turns one command line into an exit code. Help and version are answered before any services are
 * installed; the other commands run while `services` lives, and an exception they throw ends as
 * one message on `err`.
 */
#include "DodevKyo.h"

#include "Arguments.h"
#include "Commands.h"
#include "QuietServices.h"
#include "Terminal.h"

#include <exception>
#include <ostream>

namespace {

constexpr const char* Program = "dodev-kyo: ";

} // namespace

int RunDodevKyo(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CommandLine line;
    try {
        line = ParseArguments(arguments);
    } catch (const EUsage& e) {
        err << Program << TerminalUtf8(e.what()) << "\nEssayez « dodev-kyo --help ».\n";
        return ExitUsage;
    }
    if (line.command == Command::Help) {
        out << HelpText;
        return ExitSuccess;
    }
    if (line.command == Command::Version) {
        out << "dodev-kyo " DODEV_VERSION "\n";
        return ExitSuccess;
    }

    QuietServices services;
    std::vector<std::string> rawPaths;
    try {
        RunCommand(line, out, err, rawPaths);
        // Flushed before the test: a full disk may show only when buffered bytes leave, and a cut
        // output would otherwise return success.
        out.flush();
        if (!out) {
            err << Program << "impossible d'écrire sur la sortie standard\n";
            return ExitFailure;
        }
    } catch (const std::exception& e) {
        out.flush();
        err << Program << TerminalMessage(e.what(), rawPaths) << '\n';
        return ExitFailure;
    }
    return ExitSuccess;
}
