// Figures of a run of timer ticks: how far the delivered periods stray from
// the interval. Portable; times in milliseconds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

struct TTickStatistics {
    size_t Periods = 0;
    double MeanPeriod = 0;
    double MedianPeriod = 0;
    double P99Deviation = 0;  // of |period - interval|, nearest rank
    double MaxDeviation = 0;
};

// DeliveryTimes: when each tick reached its handler, in order.
inline TTickStatistics MeasureTicks(const std::vector<double>& DeliveryTimes, double Interval)
{
    TTickStatistics Result;
    if (DeliveryTimes.size() < 2)
        return Result;
    std::vector<double> Periods(DeliveryTimes.size() - 1);
    for (size_t Index = 0; Index < Periods.size(); ++Index)
        Periods[Index] = DeliveryTimes[Index + 1] - DeliveryTimes[Index];
    Result.Periods = Periods.size();
    Result.MeanPeriod = std::accumulate(Periods.begin(), Periods.end(), 0.0) / static_cast<double>(Periods.size());

    std::vector<double> Sorted = Periods;
    std::sort(Sorted.begin(), Sorted.end());
    const size_t Middle = Sorted.size() / 2;
    Result.MedianPeriod = Sorted.size() % 2 == 1 ? Sorted[Middle] : (Sorted[Middle - 1] + Sorted[Middle]) / 2;

    std::vector<double> Deviations(Periods.size());
    std::transform(Periods.begin(), Periods.end(), Deviations.begin(),
                   [Interval](double Period) { return std::fabs(Period - Interval); });
    std::sort(Deviations.begin(), Deviations.end());
    const auto Rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(Deviations.size())));
    Result.P99Deviation = Deviations[std::max<size_t>(Rank, 1) - 1];
    Result.MaxDeviation = Deviations.back();
    return Result;
}
