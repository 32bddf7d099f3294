#pragma once
// Timing on a shared machine: the operations compared run in turn within
// each round, so that a busy moment slows both sides alike, and every figure
// is given as the fastest and the median of the rounds.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Samples {
    std::vector<double> ms;
    double Min() const;
    double Median() const;
};

// One timed operation: `prepare` and `finish` run untimed around `run`.
struct Timed {
    Timed(std::function<void()> prepareFn, std::function<void()> runFn,
          std::function<void()> finishFn)
        : prepare(std::move(prepareFn)), run(std::move(runFn)), finish(std::move(finishFn)) {}
    std::function<void()> prepare, run, finish;
    Samples samples;
};

void RunRounds(int rounds, const std::vector<Timed*>& operations);

// Milliseconds taken by `run`.
double TimeMs(const std::function<void()>& run);

// "min / median" of a figure, and of its ratio to a baseline taken round by
// round (the ratio of each round's pair, so a disturbed round disturbs both).
std::string MinMedian(const Samples& s, int decimals = 2);
std::string RatioMinMedian(const Samples& s, const Samples& baseline);

// The machine's load average over the last minute, as /proc/loadavg has it.
std::string LoadAverage();
