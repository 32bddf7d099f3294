// Kills a process at random points while it saves a large book, again and
// again: after every kill the data file and its backup are the old book or
// the new one, byte for byte, and the clean-up of the next start leaves
// nothing else beside them.
//
// DODEV_KILLS (default 50), DODEV_KILL_LINKS (default 100000),
// DODEV_KILL_SEED (default 1) and DODEV_KILL_FOLDER (see KillFolder) run it
// longer or otherwise by hand.
#include "KillBook.h"
#include "linkbook/LinkBook.h"
#include "platform/core/SafeWrite.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The writers' starter, started on the data file; it forks each writer the
// test kills. Their marks come through a pipe.
class Writers {
public:
    Writers(const std::string& path, int links) {
        int marks[2], commands[2];
        if (::pipe2(marks, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        starter_ = ::fork();
        if (starter_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
            ::dup2(commands[0], STDIN_FILENO);
            ::dup2(marks[1], STDOUT_FILENO);
            const std::string count = std::to_string(links);
            ::execl(DODEV_KILL_SAVER, DODEV_KILL_SAVER, path.c_str(), count.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(marks[1]);
        ::close(commands[0]);
        marks_ = marks[0];
        commands_ = commands[1];
    }
    ~Writers() {
        ::close(commands_); // the starter ends at the end of its input
        int status = 0;
        ::waitpid(starter_, &status, 0);
        ::close(marks_);
    }
    Writers(const Writers&) = delete;
    Writers& operator=(const Writers&) = delete;

    // Starts a writer; false when none came within a minute.
    bool Start() {
        const char go = 'g';
        if (::write(commands_, &go, 1) != 1 || NextMark() != 'p') {
            return false;
        }
        std::string pid;
        for (char c = NextMark(); c != ';'; c = NextMark()) {
            if (c == 0) {
                return false;
            }
            pid += c;
        }
        writer_ = std::stoi(pid);
        return true;
    }

    // The writer's next mark; 0 when none came within a minute.
    char NextMark() {
        pollfd p{marks_, POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, 60000) == 1 && ::read(marks_, &c, 1) == 1 ? c : 0;
    }

    // Kills the writer and returns the marks it made since the last one
    // read, once it is dead.
    std::string Kill() {
        ::kill(writer_, SIGKILL);
        std::string marks;
        for (char c = NextMark(); c != 0; c = NextMark()) {
            marks += c;
            if (marks.size() >= 2 && marks.substr(marks.size() - 2) == "k;") {
                marks.resize(marks.size() - 2);
                return marks;
            }
        }
        throw std::runtime_error("the starter did not see its writer end");
    }

private:
    pid_t starter_ = -1;
    pid_t writer_ = -1;
    int marks_ = -1;
    int commands_ = -1;
};

// Which of `books` the file at `path` is, byte for byte; -1 for none. The
// books differ in size, so only one is read through.
int WhichBook(const std::string& path, const std::string (&books)[2]) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    int which = -1;
    if (fd >= 0 && ::fstat(fd, &info) == 0) {
        for (int b = 0; b < 2; ++b) {
            if (static_cast<std::size_t>(info.st_size) == books[b].size()) {
                which = b;
            }
        }
        static char chunk[1 << 20];
        std::size_t done = 0;
        ssize_t got = 0;
        while (which >= 0 && (got = ::read(fd, chunk, sizeof chunk)) > 0) {
            const auto size = static_cast<std::size_t>(got);
            if (done + size > books[which].size() ||
                books[which].compare(done, size, chunk, size) != 0) {
                which = -1;
            }
            done += size;
        }
        if (done != books[which < 0 ? 0 : which].size()) {
            which = -1;
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return which;
}

// A fresh folder of the test's own, removed at the end. A kill ends a
// process, not the machine, so the flushes to disk add only time: by default
// it lies in memory (/dev/shm) when the system has it; DODEV_KILL_FOLDER
// names a folder to make it in instead (on a disk, say).
struct KillFolder {
    std::string path;
    KillFolder() {
        const char* chosen = std::getenv("DODEV_KILL_FOLDER");
        std::string base = chosen && *chosen ? chosen : "/dev/shm";
        if (!fs::is_directory(base) || ::access(base.c_str(), W_OK) != 0) {
            base = TestHome();
        }
        std::string pattern = base + "/dodev-kill-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make the kill test's folder");
        }
        path = pattern;
    }
    ~KillFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    KillFolder(const KillFolder&) = delete;
    KillFolder& operator=(const KillFolder&) = delete;
};

std::vector<std::string> Debris(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The lock file stays, empty, for the next writer; a large book's
        // older copy stays as the next save's room.
        if (name != "dodev.dat" && name != "dodev.dat.bak" && name != "dodev.dat.lock" &&
            name != ".dodev.dat.old") {
            names.push_back(name);
        }
    }
    return names;
}

TEST(KillSaveTest, AKilledSaveLeavesTheOldBookOrTheNewOneAndNoDebris) {
    const int kills = Setting("DODEV_KILLS", 50);
    const int links = Setting("DODEV_KILL_LINKS", 100000);
    const int seed = Setting("DODEV_KILL_SEED", 1);
    const KillFolder killFolder;
    const std::string& folder = killFolder.path;
    const std::string path = folder + "/dodev.dat";

    const std::string bytes[2] = {KillBookBytes(links, 0), KillBookBytes(links, 1)};
    WriteFileBytes(path, bytes[0]);
    int onDisk = 0; // the book the file holds

    Writers writers(path, links);

    // How long a writer's first save takes here, the one the kills fall in.
    std::chrono::duration<double, std::milli> save{};
    constexpr int Calibrations = 3;
    for (int i = 0; i < Calibrations; ++i) {
        ASSERT_TRUE(writers.Start()) << "no writer started";
        ASSERT_NE(writers.NextMark(), 0);
        const auto start = Clock::now();
        const char mark = writers.NextMark();
        ASSERT_TRUE(mark == 'A' || mark == 'B') << "the writer stopped";
        save += (Clock::now() - start) / Calibrations;
        writers.Kill();
    }
    onDisk = WhichBook(path, bytes);
    ASSERT_GE(onDisk, 0);
    const auto begin = Clock::now();

    std::mt19937 random(static_cast<unsigned>(seed));
    // Over the first save and a little past it, so that kills fall in every
    // step of a save, and some in the save after it.
    std::uniform_real_distribution<double> delay(0.0, save.count() * 1.25);
    int old = 0, fresh = 0, torn = 0, badBackups = 0, debris = 0, removed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        ASSERT_TRUE(writers.Start()) << "no writer started";
        // The first mark: the writer begins its first save.
        const char first = writers.NextMark();
        ASSERT_TRUE(first == 'a' || first == 'b') << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(random)));
        const std::string marks = first + writers.Kill();

        // The book being saved when the kill came, and what the file held
        // before that save began.
        const int saving = marks.back() >= 'a' ? marks.back() - 'a' : marks.back() - 'A';
        const bool finished = marks.back() < 'a';
        const int before = marks.size() >= 3 ? 1 - saving : onDisk;
        const int now = WhichBook(path, bytes);
        if (now == saving) {
            ++fresh;
        } else if (now == before && !finished) {
            ++old;
        } else {
            ++torn;
        }
        badBackups += WhichBook(path + ".bak", bytes) < 0;
        // The older copy, when there is one, is whole too: a save writes
        // over it only under its own temporary name.
        badBackups += fs::exists(folder + "/.dodev.dat.old") &&
                      WhichBook(folder + "/.dodev.dat.old", bytes) < 0;
        onDisk = now;

        // What the next start does before anything else.
        removed += RemoveDeadWritersTemporaries(path);
        debris += static_cast<int>(Debris(folder).size());
        if (HasFailure()) {
            break;
        }
    }
    const double spent = std::chrono::duration<double>(Clock::now() - begin).count();
    std::printf(
        "kill test in %s (seed %d, %d links, a save takes %.0f ms): %d kills, %d old, %d new, "
        "%d torn, %d bad backups, %d temporary files removed by the next start, "
        "%d debris, in %.1f s\n",
        folder.c_str(), seed, links, save.count(), kills, old, fresh, torn, badBackups, removed,
        debris, spent);
    EXPECT_EQ(old + fresh, kills);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(badBackups, 0);
    EXPECT_EQ(debris, 0);

    // The next start reads the book it finds.
    RecordingServices services;
    TStringList nom, url, description, temp;
    TLinkBook lists{nom, url, description, temp};
    lists.FichierDodev = path;
    lists.ChargerFichierDemarrage();
    EXPECT_TRUE(nom.Count() == links || nom.Count() == links + 1);
}

} // namespace
