// A small timing harness for the programs that cannot use Google Benchmark
// (the Windows build): runs a case many times and reports the time per call.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

struct TTiming {
    double MedianMicroseconds;
    double MeanMicroseconds;
    double MinMicroseconds;
};

inline TTiming Summarise(std::vector<double> Times)
{
    std::sort(Times.begin(), Times.end());
    double Sum = 0;
    for (double Time : Times)
        Sum += Time;
    return {Times[Times.size() / 2], Sum / Times.size(), Times.front()};
}

template <class TCall>
double TimeOneCall(TCall& Call)
{
    using TClock = std::chrono::steady_clock;
    const TClock::time_point Start = TClock::now();
    Call();
    return std::chrono::duration<double, std::micro>(TClock::now() - Start).count();
}

// Calls Call Warmup times untimed, then Repetitions times, each timed alone.
template <class TCall>
TTiming TimeCalls(TCall&& Call, int Repetitions, int Warmup = 3)
{
    for (int I = 0; I < Warmup; ++I)
        Call();
    std::vector<double> Times(Repetitions);
    for (double& Time : Times)
        Time = TimeOneCall(Call);
    return Summarise(std::move(Times));
}

// Two cases timed by turns, call for call, so that a shared machine's
// changing load falls on both alike.
template <class TCallA, class TCallB>
std::pair<TTiming, TTiming> TimeCallsByTurns(TCallA&& CallA, TCallB&& CallB, int Repetitions, int Warmup = 3)
{
    for (int I = 0; I < Warmup; ++I) {
        CallA();
        CallB();
    }
    std::vector<double> TimesA(Repetitions);
    std::vector<double> TimesB(Repetitions);
    for (int I = 0; I < Repetitions; ++I) {
        TimesA[I] = TimeOneCall(CallA);
        TimesB[I] = TimeOneCall(CallB);
    }
    return {Summarise(std::move(TimesA)), Summarise(std::move(TimesB))};
}

inline void PrintTiming(const char* Name, const TTiming& Timing)
{
    std::printf("%-52s median %9.1f us   mean %9.1f us   min %9.1f us\n", Name, Timing.MedianMicroseconds,
                Timing.MeanMicroseconds, Timing.MinMicroseconds);
    std::fflush(stdout);
}
