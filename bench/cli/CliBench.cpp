// Times dodev-kyo's commands against the system's tools doing the same work
// on the same file, and prints a Markdown table.
//
//   cli_bench [--program=PATH] [links...]   (default: this build's dodev-kyo;
//                                            1000000)
//
// - list against `iconv -f CP1252 -t UTF-8` of the data file;
// - search for the last name (one link found), against
//   `grep -F` of the same bytes, printing the same line;
// - add against `cp` of the file and `sync` of it (what a save must at
//   least do: the same bytes written and flushed), on a copy of the book
//   flushed beforehand.
// Output goes to /dev/null. The file comes from the page cache. Within each
// round the command and its baseline run in turn; figures are min / median,
// ratios taken round by round.
#include "common/BenchBook.h"
#include "common/Rounds.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// Runs a program with its output to /dev/null; fails on a non-zero exit.
void Run(const std::vector<std::string>& arguments, const std::string& home) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(arguments[0] + " " + arguments[1] + " failed");
    }
}

void Measure(const std::string& program, const std::string& folder, int links, Names names) {
    const std::string book = folder + "/dodev.dat";
    const std::string copy = folder + "/copie.dat";
    const std::string text = MakeBookText(links, names);
    {
        std::ofstream out(book, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // The last name, in both encodings: one link found.
    const std::size_t descriptionEnd = text.size() - 2;
    const std::size_t urlEnd = text.rfind("\r\n", descriptionEnd - 1);
    const std::size_t nameEnd = text.rfind("\r\n", urlEnd - 1);
    const std::size_t nameStart = text.rfind("\r\n", nameEnd - 1) + 2;
    const std::string prefix1252 = text.substr(nameStart, nameEnd - nameStart);
    std::string prefixUtf8;
    for (const char c : prefix1252) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            prefixUtf8 += c;
        } else { // the benchmark's names hold Latin-1 letters only
            prefixUtf8 += static_cast<char>(0xC0 | b >> 6);
            prefixUtf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    const int rounds = 7;
    Timed list{{}, [&] { Run({program, "--file", book, "list"}, folder); }, {}};
    Timed iconv{{}, [&] { Run({"iconv", "-f", "CP1252", "-t", "UTF-8", book}, folder); }, {}};
    Timed search{{}, [&] { Run({program, "--file", book, "search", prefixUtf8}, folder); }, {}};
    Timed grep{{}, [&] { Run({"grep", "-aF", "--", prefix1252, book}, folder); }, {}};
    Timed add{
        [&] {
            // The copy reaches the disk before the clock starts: otherwise
            // the command's flush writes it too (the journal commits the
            // copy's new blocks with the command's), which the baseline,
            // starting on a flushed disk, never pays.
            std::filesystem::copy_file(book, copy,
                                       std::filesystem::copy_options::overwrite_existing);
            Run({"sync", copy}, folder);
        },
        [&] {
            Run({program, "--file", copy, "add", "Un lien de plus", "www.exemple.fr"}, folder);
        },
        {}};
    Timed cpSync{{},
                 [&] {
                     Run({"cp", book, copy}, folder);
                     Run({"sync", copy}, folder);
                 },
                 {}};
    RunRounds(rounds, {&list, &iconv, &search, &grep, &add, &cpSync});
    std::printf("| %d | %s | %.0f | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", links,
                names == Names::Random ? "random" : "shared beginning", text.size() / 1e6,
                MinMedian(list.samples, 0).c_str(), MinMedian(iconv.samples, 0).c_str(),
                RatioMinMedian(list.samples, iconv.samples).c_str(),
                MinMedian(search.samples, 0).c_str(), MinMedian(grep.samples, 0).c_str(),
                RatioMinMedian(search.samples, grep.samples).c_str(),
                MinMedian(add.samples, 0).c_str(), MinMedian(cpSync.samples, 0).c_str(),
                RatioMinMedian(add.samples, cpSync.samples).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::string program = DODEV_KYO;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--program=", 0) == 0) {
            program = argument.substr(10);
        } else {
            sizes.push_back(std::atoi(argv[i]));
        }
    }
    if (sizes.empty()) {
        sizes = {1'000'000};
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "cli-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        Fail("mkdtemp");
    }
    std::filesystem::create_directories(pattern + "/.config");
    std::printf("Program: %s\nLoad average at the start: %s\n\n", program.c_str(),
                LoadAverage().c_str());
    std::printf("Times in ms, min / median of the rounds; ratios per round, min / median.\n\n");
    std::printf(
        "| links | names | file (MB) | list | iconv | ratio | search | grep | ratio | add | "
        "cp + sync | ratio |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int links : sizes) {
        Measure(program, pattern, links, Names::Random);
        Measure(program, pattern, links, Names::SharedBeginning);
    }
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());
    std::filesystem::remove_all(pattern);
    return 0;
}
