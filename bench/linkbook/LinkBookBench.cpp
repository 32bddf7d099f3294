// Times the data file's load and save through the program's own lists (the
// names in the main window's list box, the URLs and descriptions, the
// staging list) against the raw file operations on the same bytes, and
// prints Markdown tables.
//
//   linkbook_bench [links...]   (default: 10000 100000 1000000)
//
// Load: ChargerFichierDemarrage into the lists of a main window shown
// offscreen, then the window painted, as start-up does, against one read of
// the whole file. Then, apart, what the message loop does in its idle
// time: the search's index built, in slices. Reads come from the page cache;
// the lists are emptied and the freed heap handed back (malloc_trim) before
// each load, so it starts on fresh memory as a newly started program does.
//
// Save: SauverListes with the pause and beep recorded instead of made,
// against the same bytes written with one write to a temporary file beside
// the target, fsync, rename and a fsync of the folder. On disk (the flush
// counts) and on a tmpfs (/dev/shm: the flush costs nothing, what is left is
// the work in memory and the copy into the kernel).
#include "Cherche_Dans_ListBox/AttachedIndex.h"
#include "common/BenchBook.h"
#include "common/Rounds.h"
#include "linkbook/LinkBook.h"
#include "linkbook/RunTimeValues.h"
#include "platform/core/LargeMemory.h"
#include "platform/gui/Application.h"
#include "platform/gui/ListBox.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"
#include "windows/Main_Form.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

void RawRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    // The same room the program reads a book into (huge pages when large):
    // what is left to measure is the copy out of the page cache.
    const LargeBytes buffer = NewLargeBytes(size + 1);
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
        Fail("short read");
    }
}

void RawWrite(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".raw.tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail("raw write failed");
    }
    const int dir = ::open(std::filesystem::path(path).parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

std::string MakeFolder(const std::filesystem::path& under) {
    std::string pattern = (under / "linkbook-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        Fail("mkdtemp failed");
    }
    return pattern;
}

void EmptyBook(TLinkBook& book) {
    book.ListNom.Clear();
    book.ListUrl.Clear();
    book.ListDescription.Clear();
    book.ListTemp.Clear();
    ::malloc_trim(0);
}

void Measure(TMainForm& form, const std::string& disk, const std::string& shm, int links) {
    TLinkBook& book = form.Book();
    const std::string bytes = MakeBookText(links);
    const std::string diskFile = disk + "/dodev.dat";
    const std::string shmFile = shm + "/dodev.dat";
    WriteFileBytes(diskFile, bytes);

    // As at start-up: the book read, then the window painted with it.
    auto load = [&] {
        book.FichierDodev = diskFile;
        book.ChargerFichierDemarrage();
        form.Repaint();
    };
    auto check = [&] {
        if (book.ListNom.Count() != links || book.ListDescription.Count() != links) {
            Fail("load lost links");
        }
    };
    const int rounds = links >= 1'000'000 ? 7 : links >= 100'000 ? 11 : 21;

    Timed rawRead{{}, [&] { RawRead(diskFile); }, {}};
    Timed loadOp{[&] { EmptyBook(book); }, load, check};
    // What the message loop then does in its idle time: the search's index
    // is built, in slices.
    const AttachedIndex* index =
        AttachedIndex::Of(dynamic_cast<TListBox&>(*form.FindComponent("ListNom")).Items());
    Timed indexOp{{},
                  [index] {
                      do {
                          QApplication::processEvents();
                      } while (index && index->Building());
                  },
                  {}};
    RunRounds(rounds, {&rawRead, &loadOp, &indexOp});

    // The book to save: loaded, as the program has it.
    EmptyBook(book);
    load();
    RecordingServices services; // no pause, no beep
    auto save = [&](const std::string& file) {
        return [&book, &services, file] {
            services.Clear();
            book.FichierDodev = file;
            book.SauverListes();
        };
    };
    Timed rawWriteDisk{{}, [&] { RawWrite(disk + "/raw.dat", bytes); }, {}};
    Timed saveDisk{{}, save(diskFile), [] { ::malloc_trim(0); }};
    Timed rawWriteShm{{}, [&] { RawWrite(shm + "/raw.dat", bytes); }, {}};
    Timed saveShm{{}, save(shmFile), [] { ::malloc_trim(0); }};
    RunRounds(rounds, {&rawWriteDisk, &saveDisk, &rawWriteShm, &saveShm});
    if (ReadFileBytes(shmFile) != bytes) {
        Fail("the save wrote other bytes");
    }
    for (const std::string& folder : {disk, shm}) {
        for (const char* name : {"/raw.dat", "/dodev.dat.bak"}) {
            std::filesystem::remove(folder + name);
        }
    }
    std::filesystem::remove(shmFile);

    std::printf("| %d | %.1f | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", links,
                static_cast<double>(bytes.size()) / 1e6, MinMedian(rawRead.samples).c_str(),
                MinMedian(loadOp.samples).c_str(),
                RatioMinMedian(loadOp.samples, rawRead.samples).c_str(),
                MinMedian(indexOp.samples).c_str(), MinMedian(rawWriteDisk.samples).c_str(),
                MinMedian(saveDisk.samples).c_str(),
                RatioMinMedian(saveDisk.samples, rawWriteDisk.samples).c_str(),
                MinMedian(rawWriteShm.samples).c_str(), MinMedian(saveShm.samples).c_str(),
                RatioMinMedian(saveShm.samples, rawWriteShm.samples).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestHome();
    QApplication app(argc, argv);
    Application().Title = "Dodev_Kyo   par   Zorlaque";

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {10'000, 100'000, 1'000'000};
    }

    const std::string disk = MakeFolder(std::filesystem::temp_directory_path());
    const std::string shm = MakeFolder("/dev/shm");
    std::unique_ptr<TMainForm> form;
    {
        RecordingServices services;
        form = std::make_unique<TMainForm>();
    }
    form->ShowWindow();
    QApplication::processEvents();

    std::printf("Load average at the start: %s\n\n", LoadAverage().c_str());
    std::printf("Times in ms as min / median of the rounds; ratios per round, min / median.\n\n");
    std::printf("| links | file (MB) | raw read | load | load / raw | then the index | raw "
                "write, disk | save, disk | save / raw, disk | raw write, tmpfs | save, tmpfs | "
                "save / raw, tmpfs |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int links : sizes) {
        Measure(*form, disk, shm, links);
    }
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());
    form.reset();
    std::filesystem::remove_all(disk);
    std::filesystem::remove_all(shm);
    return 0;
}
