/*
 * Runs timed operations and formats their figures. RunRounds adds one sample to each operation per
 * round, so equal positions in two operations' samples belong to the same round, and
 * RatioMinMedian relies on that pairing.
 */
#include "Rounds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

double Samples::Min() const {
    return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
}

double Samples::Median() const {
    if (ms.empty()) {
        return 0;
    }
    // Sorts a copy, because the order of ms records the rounds. An even count averages the middle
    // two: 4, 1, 3, 2 gives 2.5.
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double TimeMs(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void RunRounds(int rounds, const std::vector<Timed*>& operations) {
    for (int i = 0; i < rounds; ++i) {
        for (Timed* op : operations) {
            if (op->prepare) {
                op->prepare();
            }
            // Samples are appended and never cleared, so running the same Timed again extends its
            // earlier figures.
            op->samples.ms.push_back(TimeMs(op->run));
            if (op->finish) {
                op->finish();
            }
        }
    }
}

std::string MinMedian(const Samples& s, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f / %.*f", decimals, s.Min(), decimals, s.Median());
    return text;
}

std::string RatioMinMedian(const Samples& s, const Samples& baseline) {
    Samples ratios;
    const std::size_t n = std::min(s.ms.size(), baseline.ms.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A baseline of 0 ms yields a ratio of 0 instead of a division by zero.
        ratios.ms.push_back(baseline.ms[i] > 0 ? s.ms[i] / baseline.ms[i] : 0);
    }
    char text[64];
    // The escaped bytes are the UTF-8 multiplication sign.
    std::snprintf(text, sizeof text, "%.2f\xC3\x97 / %.2f\xC3\x97", ratios.Min(), ratios.Median());
    return text;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string first;
    in >> first;
    return first;
}
