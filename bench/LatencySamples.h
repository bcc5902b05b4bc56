#pragma once
// Per-call latencies of a benchmark whose every iteration is timed on its own (manual
// time): the samples are kept, and the median and the 99th percentile go out as counters
// beside Google Benchmark's mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace RacerBench {

class LatencySamples {
public:
    explicit LatencySamples(std::size_t expected = 1024) { milliseconds_.reserve(expected); }

    // Records one call's duration and hands it to the benchmark as this iteration's time.
    void add(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
        const double seconds = std::chrono::duration<double>(elapsed).count();
        state.SetIterationTime(seconds);
        milliseconds_.push_back(seconds * 1e3);
    }

    // Keeps a duration that is not the iteration's time.
    void record(std::chrono::steady_clock::duration elapsed) {
        milliseconds_.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    }

    // The nearest-rank percentile, p in [0, 1]; 0 without samples.
    double percentile(double p) const {
        if (milliseconds_.empty()) return 0;
        std::vector<double> sorted = milliseconds_;
        std::sort(sorted.begin(), sorted.end());
        const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(index, sorted.size() - 1)];
    }

    // "p50_ms" and "p99_ms" (and "max_ms") as counters of the run.
    void report(benchmark::State& state) const {
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["max_ms"] = percentile(1.0);
    }

private:
    std::vector<double> milliseconds_;
};

// Times one call and records it.
template <class F>
void timeOne(benchmark::State& state, LatencySamples& samples, F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    samples.add(state, std::chrono::steady_clock::now() - start);
}

}  // namespace RacerBench
