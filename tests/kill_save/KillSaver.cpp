// The kill test's writers: starts as the program does on the data file and
// makes the two test books once, then for every byte read on its standard
// input forks a writer that saves the books in turn until it is killed.
//
//   dodev_kill_saver <data file> <links>
//
// On its standard output each writer first writes "p<its process id>;",
// then 'a' (book 0) or 'b' (book 1) before each save and 'A' or 'B' once
// the save is done. When a writer has ended, "k;" follows.
#include "KillBook.h"
#include "linkbook/LinkBook.h"
#include "platform/core/Services.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Mark(const std::string& text) {
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::_Exit(3); // the test has gone
    }
}

// Saves the books in turn, the one not on disk first, until killed. Each
// save replaces what the writer before it left, as a second program would.
[[noreturn]] void Write(KillBook (&books)[2], TStringList& temp, const std::string& path,
                        int variant) {
    std::string pid = "p"; // built in steps: GCC 12 warns wrongly on "p" + text
    pid += std::to_string(::getpid());
    pid += ';';
    Mark(pid);
    for (;;) {
        KillBook& book = books[variant];
        TLinkBook lists{book.nom, book.url, book.description, temp};
        lists.FichierDodev = path;
        Mark(std::string(1, static_cast<char>('a' + variant)));
        lists.SauverListes(true);
        Mark(std::string(1, static_cast<char>('A' + variant)));
        variant = 1 - variant;
    }
}

std::uintmax_t FileSize(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::file_size(path, ignored);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data file> <links>\n", argv[0]);
        return 2;
    }
    SilentServices quiet;
    SetServices(&quiet);
    const int links = std::atoi(argv[2]);
    try {
        const std::string path = argv[1];
        TStringList nom, url, description, temp;
        TLinkBook loaded{nom, url, description, temp};
        loaded.FichierDodev = path;
        loaded.ChargerFichierDemarrage();

        KillBook books[2];
        FillKillBook(books[0], links, 0);
        FillKillBook(books[1], links, 1);
        const std::size_t bookOneSize = KillBookBytes(links, 1).size();
        char command = 0;
        while (::read(STDIN_FILENO, &command, 1) == 1) {
            const bool bookOneOnDisk = FileSize(path) == bookOneSize;
            const pid_t writer = ::fork();
            if (writer < 0) {
                return 1;
            }
            if (writer == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives its starter
                Write(books, temp, path, bookOneOnDisk ? 0 : 1);
            }
            int status = 0;
            ::waitpid(writer, &status, 0);
            Mark("k;");
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
