// Times the main window with big books, offscreen: start-up with 100k links
// against an empty book, and one keystroke in the search field (the whole
// handler: search, labels, selection and scrolling) against a plain byte scan.
#include "linkbook/RunTimeValues.h"
#include "platform/gui/Application.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/TempHome.h"
#include "windows/Main_Form.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string RandomWord(std::mt19937& rng, size_t length) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::string word(length, ' ');
    for (auto& c : word) {
        c = letters[rng() % 26];
    }
    return word;
}

// Names of about 30 bytes, all beginning "zz" so that a search for "zy" matches
// nothing and one for the last name's beginning walks the whole list.
std::string MakeBook(size_t links) {
    std::mt19937 rng(42);
    std::string text;
    text.reserve(links * 180);
    for (size_t i = 0; i < links; ++i) {
        text += "Zz " + RandomWord(rng, 20) + " " + std::to_string(i) + "\r\n";
        text += "http://www." + RandomWord(rng, 20) + ".example/" + RandomWord(rng, 24) + "\r\n";
        text += RandomWord(rng, 80) + "\r\n";
    }
    return text;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double StartUpMs(size_t links) {
    WriteFileBytes(TestHome() + "/dodev.dat", MakeBook(links));
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        ResetRunTimeValues();
        const auto start = Clock::now();
        auto form = std::make_unique<TMainForm>();
        QApplication::processEvents();
        runs.push_back(Ms(Clock::now() - start));
    }
    return Median(runs);
}

struct KeystrokeFigures {
    double lastMatch, noMatch, scanLast, scanNone;
};

double ByteScan(const TStrings& names, const std::string& text) {
    const auto start = Clock::now();
    volatile int found = -1;
    for (int i = 0; i < names.Count(); ++i) {
        const std::string_view name = names.Get(i);
        if (name.size() >= text.size() && std::memcmp(name.data(), text.data(), text.size()) == 0) {
            found = i;
            break;
        }
    }
    (void)found;
    return Ms(Clock::now() - start);
}

KeystrokeFigures Keystroke(size_t links) {
    WriteFileBytes(TestHome() + "/dodev.dat", MakeBook(links));
    ResetRunTimeValues();
    TMainForm form;
    form.show();
    QApplication::processEvents();
    const TStrings& names = form.Book().ListNom;
    const std::string last(names.Get(names.Count() - 1));
    const QString lastText = QString::fromLatin1(last.c_str());

    KeystrokeFigures f{};
    std::vector<double> lastRuns, noneRuns, scanLastRuns, scanNoneRuns;
    for (int i = 0; i < 21; ++i) {
        form.EditCherche->setText(QString());
        auto start = Clock::now();
        form.EditCherche->setText(lastText);
        QApplication::processEvents();
        lastRuns.push_back(Ms(Clock::now() - start));

        form.EditCherche->setText(QStringLiteral("Zz"));
        start = Clock::now();
        form.EditCherche->setText(QStringLiteral("Zy"));
        QApplication::processEvents();
        noneRuns.push_back(Ms(Clock::now() - start));

        scanLastRuns.push_back(ByteScan(names, last));
        scanNoneRuns.push_back(ByteScan(names, "Zy"));
    }
    f.lastMatch = Median(lastRuns);
    f.noMatch = Median(noneRuns);
    f.scanLast = Median(scanLastRuns);
    f.scanNone = Median(scanNoneRuns);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestHome();
    QApplication app(argc, argv);
    RecordingServices services; // nothing shown or opened
    Application().Title = "Dodev_Kyo   par   Zorlaque";

    const double empty = StartUpMs(0);
    const double big = StartUpMs(100000);
    std::printf("Start-up (median of 5)\n");
    std::printf("| book | start-up ms |\n|---|---|\n| empty | %.1f |\n| 100k links | %.1f |\n",
                empty, big);
    std::printf("100k links cost %.1f ms more than an empty book (target: at most 300)\n\n",
                big - empty);

    std::printf("One keystroke in the search field (median of 21)\n");
    std::printf(
        "| names | last name ms | no match ms | byte scan, last ms | byte scan, none ms |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const size_t n : {size_t(100000), size_t(1000000)}) {
        const KeystrokeFigures f = Keystroke(n);
        std::printf("| %zu | %.2f | %.2f | %.2f | %.2f |\n", n, f.lastMatch, f.noMatch, f.scanLast,
                    f.scanNone);
    }
    return 0;
}
