// Times the name index over 1M and 5M generated names (those of the other
// benchmarks' books): building it, its memory, and a search through it
// against ChercheDansListBox's plain scan of the same names; then building
// it over names sharing a long beginning against the random ones, round by
// round.
//
//   index_bench [names...]   (default: 1000000 5000000)
#include "Cherche_Dans_ListBox/Cherche_Dans_ListBox.h"
#include "Cherche_Dans_ListBox/NameIndex.h"
#include "common/BenchBook.h"
#include "common/Rounds.h"
#include "platform/core/TStringList.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Writing each answer to a volatile keeps the compiler from dropping the timed searches as unused
// work.
volatile int sink;

// Prints one row of the first table. The count must be at least 1, since the last name is read
// back.
void Measure(int count) {
    std::mt19937 random(static_cast<unsigned>(count));
    TStringList names;
    names.Reserve(count);
    for (int i = 0; i < count; ++i) {
        names.Add(RandomText(random, 30));
    }
    const std::string last(names.Get(count - 1));
    // Four cases in the order of the table's columns: a name at the very end, a text that matches
    // nothing and so makes the scan read every name, a single letter that random names soon match,
    // and a three-byte beginning.
    const std::string texts[] = {last, NoNameBeginsWith, "e", last.substr(0, 3)};

    NameIndex index(names);
    // The index already exists here, so each of the five rounds times a rebuild over the same
    // names, not a first construction.
    Timed build{{}, [&] { index.Rebuild(); }, {}};
    RunRounds(5, {&build});

    // The row stays open: these three cells are followed by two for each text, 3 + 4 x 2 = 11,
    // matching the header main prints.
    std::printf("| %d | %s | %.1f |", count, MinMedian(build.samples, 1).c_str(),
                static_cast<double>(index.MemoryBytes()) / count);
    for (const std::string& text : texts) {
        Timed indexed{{}, [&] { sink = index.FirstBeginningWith(text); }, {}};
        Timed scan{{}, [&] { sink = ScanFirstBeginningWith(text, names, count); }, {}};
        RunRounds(9, {&indexed, &scan});
        // Untimed check that both ways return the same position; a disagreement ends the program,
        // as the timings would then compare different work.
        if (index.FirstBeginningWith(text) != ScanFirstBeginningWith(text, names, count)) {
            std::fprintf(stderr, "the index answered otherwise\n");
            std::exit(1);
        }
        std::printf(" %s | %s |", MinMedian(indexed.samples, 3).c_str(),
                    MinMedian(scan.samples, 3).c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Prints one row of the second table, with both lists holding the same number of names so that
// only their content differs.
void MeasureShared(int count) {
    std::mt19937 random(static_cast<unsigned>(count));
    TStringList randomNames;
    TStringList sharedNames;
    randomNames.Reserve(count);
    sharedNames.Reserve(count);
    for (int i = 0; i < count; ++i) {
        randomNames.Add(RandomText(random, 30));
        sharedNames.Add(SharedBeginningName(i));
    }
    NameIndex randomIndex(randomNames);
    NameIndex sharedIndex(sharedNames);
    Timed randomBuild{{}, [&] { randomIndex.Rebuild(); }, {}};
    Timed sharedBuild{{}, [&] { sharedIndex.Rebuild(); }, {}};
    // Both rebuilds go in one call, so the ratio below pairs builds made in the same round.
    RunRounds(7, {&randomBuild, &sharedBuild});
    const std::string last = SharedBeginningName(count - 1);
    // The numbers make every name distinct and no other name begins with the last one in full, so
    // only position count - 1 is right. For 1000000 names that is "Nom du lien numéro 1000000" at
    // 999999.
    if (sharedIndex.FirstBeginningWith(last) != count - 1) {
        std::fprintf(stderr, "the index did not find the last name\n");
        std::exit(1);
    }
    std::printf("| %d | %s | %s | %s |\n", count, MinMedian(randomBuild.samples, 1).c_str(),
                MinMedian(sharedBuild.samples, 1).c_str(),
                RatioMinMedian(sharedBuild.samples, randomBuild.samples).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {1'000'000, 5'000'000};
    }
    std::printf("Load average at the start: %s\n\n", LoadAverage().c_str());
    std::printf("Times in ms, min / median of the rounds.\n\n");
    std::printf("| names | build | index bytes per name | last name, index | last name, scan | "
                "no match, index | no match, scan | \"e\", index | \"e\", scan | last name's "
                "first 3 letters, index | scan |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // Each table gets its own pass over the sizes, because the rows of a Markdown table must
    // follow one another.
    for (const int count : sizes) {
        Measure(count);
    }
    std::printf("\nBuilding the index, names sharing a long beginning against random "
                "ones, ms:\n\n");
    std::printf("| names | random names | shared beginning | ratio |\n");
    std::printf("|---:|---:|---:|---:|\n");
    for (const int count : sizes) {
        MeasureShared(count);
    }
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());
    return 0;
}
