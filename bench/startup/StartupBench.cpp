// Process start to the name list painted, and the program's resident memory,
// for the real program under its own Xvfb, and prints a Markdown table.
//
//   startup_bench [--program=PATH] [links...]   (default: this build's Dodev_Kyo;
//                                                100000 1000000)
//
// Each round starts Dodev_Kyo in a fresh HOME holding the book (read from the
// page cache) and polls the screen's pixels until the list's background
// shows light letters: the names are painted. The baseline is the same start
// with a book of one link. At that moment the program's resident set (VmRSS)
// and its peak (VmHWM) are read from /proc; memory is given over the data
// file's size, and per link above the one-link book.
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

struct Start {
    double listMs = 0;  // the list's background first on screen
    double namesMs = 0; // the names painted
    double rss = 0, peak = 0;
};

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
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The screen goes back to black before the next start.
    XClearWindow(x, DefaultRootWindow(x));
    XSync(x, False);
    return result;
}

struct Figures {
    Samples list, names, rss, peak;
    double fileBytes = 0;
};

Figures Measure(Display* x, const XServer& server, const std::string& program,
                const std::string& folder, int links, int rounds) {
    const std::string home = folder + "/home-" + std::to_string(links);
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/.runtime");
    std::filesystem::permissions(home + "/.runtime", std::filesystem::perms::owner_all);
    const std::string book = MakeBookText(links);
    {
        std::ofstream out(home + "/dodev.dat", std::ios::binary);
        out.write(book.data(), static_cast<std::streamsize>(book.size()));
    }
    Figures f;
    f.fileBytes = static_cast<double>(book.size());
    for (int i = 0; i < rounds; ++i) {
        const Start s = OneStart(x, server, program, home);
        f.list.ms.push_back(s.listMs);
        f.names.ms.push_back(s.namesMs);
        f.rss.ms.push_back(s.rss);
        f.peak.ms.push_back(s.peak);
    }
    std::filesystem::remove_all(home);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    std::string program = DODEV_PROGRAM;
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
        sizes = {100'000, 1'000'000};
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
    constexpr int Rounds = 7;

    std::printf("Program: %s\nLoad average at the start: %s\n\n", program.c_str(),
                LoadAverage().c_str());
    std::printf("Times in ms from fork to the pixels, min / median of %d starts; memory "
                "medians.\n\n",
                Rounds);
    std::printf("| links | file (MB) | list shown | names painted | over one link | RSS (MB) | "
                "RSS / file | peak RSS / file | bytes per link over one link |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    const Figures one = Measure(x, server, program, folder, 1, Rounds);
    auto row = [&](int links, const Figures& f) {
        const double extra = f.rss.Median() - one.rss.Median();
        std::printf("| %d | %.1f | %s | %s | %s | %.1f | %.2f | %.2f | %.0f |\n", links,
                    f.fileBytes / 1e6, MinMedian(f.list, 0).c_str(), MinMedian(f.names, 0).c_str(),
                    RatioMinMedian(f.names, one.names).c_str(), f.rss.Median() / 1e6,
                    f.rss.Median() / f.fileBytes, f.peak.Median() / f.fileBytes,
                    links > 1 ? extra / (links - 1) : 0.0);
        std::fflush(stdout);
    };
    row(1, one);
    for (const int links : sizes) {
        row(links, Measure(x, server, program, folder, links, Rounds));
    }
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());

    XCloseDisplay(x);
    ::kill(server.pid, SIGTERM);
    ::waitpid(server.pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    return 0;
}
