#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

// Timing pieces the benchmarks share.
namespace bench_timing
{
using Clock = std::chrono::steady_clock;

// One loading step of the game (a frame at 60 per second).
constexpr double k_LoadingStepSeconds = 1.0 / 60.0;

inline double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The middle value (the upper of the two middles); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}
