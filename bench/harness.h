// A small timing harness for the programs that cannot use Google Benchmark
// (the Windows build): runs a case many times and reports the time per call.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

struct TTiming {
    double MedianMicroseconds;
    double MeanMicroseconds;
    double MinMicroseconds;
};

// Calls Call Warmup times untimed, then Repetitions times, each timed alone.
template <class TCall>
TTiming TimeCalls(TCall&& Call, int Repetitions, int Warmup = 3)
{
    using TClock = std::chrono::steady_clock;
    for (int I = 0; I < Warmup; ++I)
        Call();
    std::vector<double> Times(Repetitions);
    for (double& Time : Times) {
        const TClock::time_point Start = TClock::now();
        Call();
        Time = std::chrono::duration<double, std::micro>(TClock::now() - Start).count();
    }
    std::sort(Times.begin(), Times.end());
    double Sum = 0;
    for (double Time : Times)
        Sum += Time;
    return {Times[Times.size() / 2], Sum / Times.size(), Times.front()};
}

inline void PrintTiming(const char* Name, const TTiming& Timing)
{
    std::printf("%-44s median %9.1f us   mean %9.1f us   min %9.1f us\n", Name, Timing.MedianMicroseconds,
                Timing.MeanMicroseconds, Timing.MinMicroseconds);
    std::fflush(stdout);
}
