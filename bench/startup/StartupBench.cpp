// Process start to the name list painted, and the program's resident memory,
// for the real program under its own Xvfb, and prints a Markdown table.
//
//   startup_bench [--program=PATH] [--wm] [--rounds=N] [links...]
//       (default: this build's Dodev_Kyo; 1000000 5000000; --wm: under openbox)
//
// Each start runs Dodev_Kyo in a fresh HOME holding the book (read from the
// page cache) and polls the screen's pixels until the list's background
// shows light letters: the names are painted. Then it polls the program's
// CPU time until the program has been idle for 100 ms: its start's work,
// the search's index included, is done ("busy until").
//
// The baseline is the start of a book of one link. Every large start comes
// right after such a start, so that it meets memory the system has just
// taken back, as a user's start does, not memory the previous large start
// warmed; each round runs: one link, random names, one link, names sharing
// a long beginning ("Nom du lien numéro 0000001"...). Ratios are taken
// round by round against the one-link start just before. At the names'
// paint the program's resident set (VmRSS) and its peak (VmHWM) are read
// from /proc.
#include "common/BenchBook.h"
#include "common/Rounds.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr unsigned long ListBackground = 0x004F75; // RGB(0, 79, 117)

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

struct XServer {
    pid_t pid = -1;
    std::string display;
};

// An Xvfb of its own, on the display number it picks.
XServer StartXvfb() {
    int fds[2];
    if (::pipe(fds) != 0) {
        Fail("pipe");
    }
    XServer server;
    server.pid = ::fork();
    if (server.pid == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen =
            std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        Fail("Xvfb did not start");
    }
    server.display = ":" + number;
    return server;
}

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

// The pixels of a box of the screen as 0xRRGGBB, row after row.
std::vector<std::uint32_t> Grab(Display* x, const Box& box) {
    XImage* image =
        XGetImage(x, DefaultRootWindow(x), box.left, box.top, static_cast<unsigned>(box.width),
                  static_cast<unsigned>(box.height), AllPlanes, ZPixmap);
    if (!image || image->bits_per_pixel != 32) {
        Fail("the screen's pixels cannot be read");
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(box.width) * box.height);
    for (int y = 0; y < box.height; ++y) {
        const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
        for (int x0 = 0; x0 < box.width; ++x0) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x0) * 4, 4);
            pixels.push_back(pixel & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// The box around the list's background colour in `pixels` of `box`: the
// list's inside, without its frame and scroll bar. Empty when it does not
// show.
Box ListInside(const std::vector<std::uint32_t>& pixels, const Box& box) {
    int left = box.width, right = -1, top = box.height, bottom = -1;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            if (pixels[static_cast<std::size_t>(y) * box.width + x] == ListBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {box.left + left, box.top + top, right - left + 1, bottom - top + 1};
}

// Light pixels inside the list: its letters.
int LetterPixels(const std::vector<std::uint32_t>& pixels, const Box& box) {
    int count = 0;
    for (int y = 2; y < box.height - 2; ++y) {
        for (int x = 2; x < box.width - 2; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * box.width + x];
            count += (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) > 150 && (p & 0xFF) > 150;
        }
    }
    return count;
}

// VmRSS and VmHWM of a process, in bytes.
std::pair<double, double> Memory(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    double rss = 0, peak = 0;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            rss = std::atof(line.c_str() + 6) * 1024;
        } else if (line.rfind("VmHWM:", 0) == 0) {
            peak = std::atof(line.c_str() + 6) * 1024;
        }
    }
    return {rss, peak};
}

// Nanoseconds the program's main thread has run (/proc/PID/schedstat).
double RunNs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns;
}

struct Start {
    double listMs = 0;  // the list's background first on screen
    double namesMs = 0; // the names painted
    double busyMs = 0;  // the program's last run before 100 ms idle
    double rss = 0, peak = 0;
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Start OneStart(Display* x, const XServer& server, const std::string& program,
               const std::string& home) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        ::setenv("DISPLAY", server.display.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home + "/.runtime").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Start result;
    // The whole screen until the list shows, then the list alone: a poll
    // takes a millisecond or two.
    Box list;
    for (;;) {
        const double ms = Since(start);
        if (ms > 60'000) {
            ::kill(pid, SIGKILL);
            Fail("the names never showed");
        }
        if (list.width == 0) {
            const Box screen{0, 0, ScreenWidth, ScreenHeight};
            list = ListInside(Grab(x, screen), screen);
            if (list.width > 0) {
                result.listMs = ms;
            }
        }
        if (list.width > 0 && LetterPixels(Grab(x, list), list) >= 100) {
            result.namesMs = ms;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::tie(result.rss, result.peak) = Memory(pid);
    double ran = RunNs(pid);
    result.busyMs = Since(start);
    while (Since(start) - result.busyMs < 100 && Since(start) < 60'000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const double now = RunNs(pid);
        if (now != ran) {
            ran = now;
            result.busyMs = Since(start);
        }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The screen goes back to black before the next start, and the list is
    // gone from it (a window manager may take a moment to unmap it).
    const Box screen{0, 0, ScreenWidth, ScreenHeight};
    for (int i = 0; i < 2000; ++i) {
        XClearWindow(x, DefaultRootWindow(x));
        XSync(x, False);
        if (ListInside(Grab(x, screen), screen).width == 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return result;
}

struct Figures {
    Samples list, names, busy, rss, peak;
    double fileBytes = 0;
    void Add(const Start& s) {
        list.ms.push_back(s.listMs);
        names.ms.push_back(s.namesMs);
        busy.ms.push_back(s.busyMs);
        rss.ms.push_back(s.rss);
        peak.ms.push_back(s.peak);
    }
};

std::string MakeHome(const std::string& folder, const std::string& name, const std::string& book) {
    const std::string home = folder + "/home-" + name;
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/.runtime");
    std::filesystem::permissions(home + "/.runtime", std::filesystem::perms::owner_all);
    std::ofstream out(home + "/dodev.dat", std::ios::binary);
    out.write(book.data(), static_cast<std::streamsize>(book.size()));
    return home;
}

// Starts a window manager on the display and waits until it runs.
pid_t StartWindowManager(Display* x, const XServer& server) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("DISPLAY", server.display.c_str(), 1);
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 5000; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                               &format, &items, &after, &data) == Success &&
            data) {
            XFree(data);
            return pid;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Fail("openbox did not start");
}

} // namespace

int main(int argc, char** argv) {
    std::string program = DODEV_PROGRAM;
    bool windowManager = false;
    int rounds = 7;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--program=", 0) == 0) {
            program = argument.substr(10);
        } else if (argument.rfind("--rounds=", 0) == 0) {
            rounds = std::atoi(argument.c_str() + 9);
        } else if (argument == "--wm") {
            windowManager = true;
        } else {
            sizes.push_back(std::atoi(argv[i]));
        }
    }
    if (sizes.empty()) {
        sizes = {1'000'000, 5'000'000};
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        Fail("mkdtemp");
    }
    const std::string folder = pattern;

    const XServer server = StartXvfb();
    Display* x = XOpenDisplay(server.display.c_str());
    if (!x) {
        Fail("cannot open " + server.display);
    }
    const pid_t wm = windowManager ? StartWindowManager(x, server) : -1;

    std::printf("Program: %s\nWindow manager: %s\nLoad average at the start: %s\n\n",
                program.c_str(), windowManager ? "openbox" : "none", LoadAverage().c_str());
    std::printf("Times in ms from fork to the pixels, min / median of %d rounds, each a "
                "one-link start before each large one; memory medians.\n\n",
                rounds);
    std::printf("| links | names | file (MB) | list shown | names painted | over one link "
                "(paired) | busy until | RSS (MB) | RSS / file | peak RSS / file |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    const std::string oneHome = MakeHome(folder, "one", MakeBookText(1));
    for (const int links : sizes) {
        const std::string randomHome = MakeHome(folder, "random", MakeBookText(links));
        const std::string sharedHome =
            MakeHome(folder, "shared", MakeBookText(links, Names::SharedBeginning));
        Figures one, oneBeforeShared, random, shared;
        for (int round = 0; round < rounds; ++round) {
            one.Add(OneStart(x, server, program, oneHome));
            random.Add(OneStart(x, server, program, randomHome));
            oneBeforeShared.Add(OneStart(x, server, program, oneHome));
            shared.Add(OneStart(x, server, program, sharedHome));
        }
        one.fileBytes = static_cast<double>(std::filesystem::file_size(oneHome + "/dodev.dat"));
        random.fileBytes =
            static_cast<double>(std::filesystem::file_size(randomHome + "/dodev.dat"));
        shared.fileBytes =
            static_cast<double>(std::filesystem::file_size(sharedHome + "/dodev.dat"));
        auto row = [&](int count, const char* kind, const Figures& f, const Figures& base) {
            std::printf("| %d | %s | %.1f | %s | %s | %s | %s | %.1f | %.2f | %.2f |\n", count,
                        kind, f.fileBytes / 1e6, MinMedian(f.list, 0).c_str(),
                        MinMedian(f.names, 0).c_str(), RatioMinMedian(f.names, base.names).c_str(),
                        MinMedian(f.busy, 0).c_str(), f.rss.Median() / 1e6,
                        count > 1 ? f.rss.Median() / f.fileBytes : 0.0,
                        count > 1 ? f.peak.Median() / f.fileBytes : 0.0);
            std::fflush(stdout);
        };
        Figures bothOnes = one;
        for (std::size_t i = 0; i < oneBeforeShared.names.ms.size(); ++i) {
            bothOnes.Add({oneBeforeShared.list.ms[i], oneBeforeShared.names.ms[i],
                          oneBeforeShared.busy.ms[i], oneBeforeShared.rss.ms[i],
                          oneBeforeShared.peak.ms[i]});
        }
        row(1, "one link", bothOnes, bothOnes);
        row(links, "random", random, one);
        row(links, "shared beginning", shared, oneBeforeShared);
        std::filesystem::remove_all(randomHome);
        std::filesystem::remove_all(sharedHome);
    }
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());

    XCloseDisplay(x);
    if (wm > 0) {
        ::kill(wm, SIGTERM);
        ::waitpid(wm, nullptr, 0);
    }
    ::kill(server.pid, SIGTERM);
    ::waitpid(server.pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    return 0;
}
