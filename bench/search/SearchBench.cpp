// Times ChercheDansListBox over 100k and 1M generated names (about 30 bytes
// each, held in a TStringList) against a plain byte scan of the same names
// (case-sensitive memcmp of the prefix), and prints a Markdown table.
//
//   search_bench
//
// Each figure is the median of repeated calls, with the fastest call in
// brackets (the least disturbed by other work on the machine).
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "platform/core/TStringList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double median = 0;
    double best = 0;
};

// Milliseconds per call of `run` over `repeats` calls; `result` gets its answer.
Timing TimeMs(int repeats, const std::function<int()>& run, int& result) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        result = run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

// Names like "Recettes de cuisine 4821 Marseille": words from a list, some
// with accents, in varied case, and a number; about 30 bytes.
TStringList MakeNames(int count) {
    static const char* const words[] = {
        "recettes",
        "cuisine",
        "musique",
        "\xE9t\xE9",
        "journal",
        "m\xE9t\xE9o",
        "banque",
        "voyages",
        "forum",
        "programme",
        "site",
        "th\xE9\xE2tre",
        "cin\xE9ma",
        "photos",
        "sport",
        "\xE9"
        "cole",
        "biblioth\xE8que",
        "outils",
        "jeux",
        "Linux",
        "radio",
        "emploi",
        "mairie",
        "caf\xE9",
        "annuaire",
        "plans",
        "wiki",
        "gare",
        "dictionnaire",
        "h\xF4tel",
    };
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> word(0, std::size(words) - 1);
    std::uniform_int_distribution<int> number(0, 9999);
    TStringList names;
    names.Reserve(count);
    for (int i = 0; i < count; ++i) {
        std::string name;
        while (name.size() < 22) {
            std::string w = words[word(random)];
            if (random() % 3 == 0) {
                w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
            }
            if (!name.empty()) {
                name += ' ';
            }
            name += w;
        }
        name += ' ';
        name += std::to_string(number(random));
        names.Add(name);
    }
    return names;
}

int ByteScan(const std::string& text, const TStrings& items) {
    for (int i = 0; i < items.Count(); ++i) {
        const std::string_view item = items.Get(i);
        if (item.size() >= text.size() && std::memcmp(item.data(), text.data(), text.size()) == 0) {
            return i;
        }
    }
    return -1;
}

struct Case {
    const char* what;
    std::string text;     // what the user types
    std::string byteText; // the same name as it is stored, for the byte scan
};

// The machine's load when the run starts: figures from a busy machine are
// not comparable.
std::string LoadAverage() {
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    char line[128] = "?";
    if (file) {
        if (!std::fgets(line, sizeof line, file)) {
            line[0] = '\0';
        }
        std::fclose(file);
    }
    std::string text = line;
    return text.substr(0, text.find(' ', text.find(' ') + 1)); // the 1- and 5-minute loads
}

} // namespace

int main() {
    std::printf("Load average at start: %s\n\n", LoadAverage().c_str());
    std::printf("| names | search | ChercheDansListBox median (best) | byte scan median (best) | "
                "index |\n");
    std::printf("|---:|---|---:|---:|---:|\n");
    for (const int count : {100000, 1000000}) {
        TStringList names = MakeNames(count);
        const int target = count - count / 100; // near the end
        names.Put(target, "Zorlaque - mon site perso 2024");
        const Case cases[] = {
            {"match near the end", "zorlaque - mon", "Zorlaque - mon"},
            {"no match", "zorlaque - ton", "Zorlaque - ton"},
            {"no match, accented text", "\xE9t\xE9 zzz", "\xC9t\xE9 zzz"},
            {"no match, one letter", "x", "x"},
            {"no match, text with \xC5\x93 (read as oe)", "\x9Cuvre zzz", "\x9Cuvre zzz"},
        };
        const int repeats = count > 100000 ? 9 : 25;
        for (const Case& c : cases) {
            int found = 0;
            int scanned = 0;
            const Timing search = TimeMs(
                repeats, [&] { return ChercheDansListBox(c.text, names); }, found);
            const Timing scan = TimeMs(
                repeats, [&] { return ByteScan(c.byteText, names); }, scanned);
            std::printf("| %d | %s | %.2f ms (%.2f) | %.2f ms (%.2f) | %d |\n", count, c.what,
                        search.median, search.best, scan.median, scan.best, found);
            if (found != scanned) {
                std::printf("<!-- the two found different names: %d and %d -->\n", found, scanned);
            }
        }
    }
    return 0;
}
