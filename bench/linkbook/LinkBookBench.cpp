// Times loading and saving books of 10k, 100k and 1M links against the raw
// cost of the same file operations, and prints a Markdown table.
//
//   linkbook_bench [folder]   (default: a fresh folder in the temporary folder)
//
// Load: LoadFromFile + RemplirListes into three fresh lists (as the folder
// dialog does), and ChargerFichierDemarrage (start-up, which may move the
// lines since it empties ListTemp anyway), against one read of the whole file
// into memory. Save: SauverListes with the pause and beep recorded instead of
// made, against writing the same bytes with one write, fsync, rename and
// folder fsync. Reads come from the page cache; saves go to disk. Between
// runs the freed heap is handed back to the system (malloc_trim), so every
// load starts from fresh memory as a newly started program does.
//
// The operations compared are run in turn within each round, so that a busy
// machine slows both sides alike, and each figure is the fastest of the
// rounds: the run least disturbed by other processes.
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/TStringList.h"
#include "platform/testing/RecordingServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One timed operation: `prepare` and `finish` run untimed around `run`.
struct Timed {
    std::function<void()> prepare, run, finish;
    double best = 1e300;
};

// Runs every operation once per round, in turn, and keeps each one's fastest
// time in milliseconds.
void RunRounds(int rounds, const std::vector<Timed*>& operations) {
    for (int i = 0; i < rounds; ++i) {
        for (Timed* op : operations) {
            op->prepare();
            const auto start = Clock::now();
            op->run();
            const auto stop = Clock::now();
            op->finish();
            op->best =
                std::min(op->best, std::chrono::duration<double, std::milli>(stop - start).count());
        }
    }
}

// Text of about `length` bytes (±25 %) drawn from letters, digits, some
// punctuation and Windows-1252 accented letters; never CR, LF or NUL.
std::string RandomText(std::mt19937& random, std::size_t length, const char* prefix = "") {
    static const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789 ./-_:?=&\xE0\xE9\xE8\xEA\xE7\xF4\xC9";
    std::uniform_int_distribution<std::size_t> size(length * 3 / 4, length * 5 / 4);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text = prefix;
    const std::size_t n = size(random);
    while (text.size() < n) {
        text += alphabet[pick(random)];
    }
    return text;
}

void RawRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    auto buffer = std::make_unique_for_overwrite<char[]>(size + 1);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer.get() + done, size + 1 - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (done != size) {
        std::fprintf(stderr, "short read\n");
        std::exit(1);
    }
}

void RawWrite(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".raw.tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "raw write failed\n");
        std::exit(1);
    }
    const int dir = ::open(std::filesystem::path(path).parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

struct Row {
    int links;
    double megabytes;
    double load, startup, rawRead, save, rawWrite;
};

Row Measure(const std::string& folder, int links) {
    std::mt19937 random(static_cast<unsigned>(links));
    TStringList nom, url, description, temp;
    nom.Reserve(links);
    url.Reserve(links);
    description.Reserve(links);
    for (int i = 0; i < links; ++i) {
        nom.Add(RandomText(random, 30));
        url.Add(RandomText(random, 60, "http://www."));
        description.Add(RandomText(random, 80));
    }
    LinkLists book{nom, url, description, temp};

    FichierDodev = folder + "/dodev.dat";
    const std::string rawPath = folder + "/raw.dat";
    RecordingServices services; // the pause costs nothing here
    SauverListes(book);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(links) * 3);
    for (int i = 0; i < links; ++i) {
        lines.emplace_back(nom.Get(i));
        lines.emplace_back(url.Get(i));
        lines.emplace_back(description.Get(i));
    }
    const std::string bytes = JoinLines(lines);
    lines = {};

    const int rounds = links >= 1'000'000 ? 7 : links >= 100'000 ? 11 : 21;
    Row row{links, static_cast<double>(bytes.size()) / 1e6, 0, 0, 0, 0, 0};

    std::unique_ptr<TStringList> loadNom, loadUrl, loadDescription, loadTemp;
    auto fresh = [&] {
        loadNom = std::make_unique<TStringList>();
        loadUrl = std::make_unique<TStringList>();
        loadDescription = std::make_unique<TStringList>();
        loadTemp = std::make_unique<TStringList>();
    };
    auto check = [&] {
        if (loadNom->Count() != links ||
            loadDescription->Get(links - 1) != description.Get(links - 1)) {
            std::fprintf(stderr, "load lost links\n");
            std::exit(1);
        }
        loadNom.reset();
        loadUrl.reset();
        loadDescription.reset();
        loadTemp.reset();
        ::malloc_trim(0);
    };
    auto none = [] {};
    auto trim = [] { ::malloc_trim(0); };
    Timed rawRead{none, [&] { RawRead(FichierDodev); }, trim};
    Timed load{fresh,
               [&] {
                   LinkLists loaded{*loadNom, *loadUrl, *loadDescription, *loadTemp};
                   loadTemp->LoadFromFile(FichierDodev);
                   RemplirListes(loaded);
               },
               check};
    Timed startup{fresh,
                  [&] {
                      LinkLists loaded{*loadNom, *loadUrl, *loadDescription, *loadTemp};
                      ChargerFichierDemarrage(loaded);
                  },
                  check};
    RunRounds(rounds, {&rawRead, &load, &startup});

    Timed rawWrite{none, [&] { RawWrite(rawPath, bytes); }, none};
    Timed save{[&] { services.Clear(); }, [&] { SauverListes(book); }, trim};
    RunRounds(rounds, {&rawWrite, &save});

    row.rawRead = rawRead.best;
    row.load = load.best;
    row.startup = startup.best;
    row.rawWrite = rawWrite.best;
    row.save = save.best;
    std::filesystem::remove(rawPath);
    return row;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    bool made = false;
    if (argc > 1) {
        folder = argv[1];
    } else {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "linkbook-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
        made = true;
    }

    std::printf("| links | file (MB) | raw read (ms) | load (ms) | load / raw | start-up load (ms) "
                "| start-up / raw | raw write (ms) | save (ms) | save / raw |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int links : {10'000, 100'000, 1'000'000}) {
        const Row r = Measure(folder, links);
        std::printf("| %d | %.1f | %.2f | %.2f | %.1f\xC3\x97 | %.2f | %.1f\xC3\x97 | %.2f | %.2f "
                    "| %.1f\xC3\x97 |\n",
                    r.links, r.megabytes, r.rawRead, r.load, r.load / r.rawRead, r.startup,
                    r.startup / r.rawRead, r.rawWrite, r.save, r.save / r.rawWrite);
        std::fflush(stdout);
    }
    if (made) {
        std::filesystem::remove_all(folder);
    }
    return 0;
}
