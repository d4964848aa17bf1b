#include "stacks/raw_samples.h"

#include <algorithm>

namespace {

// The samples of the readings 0..Last.
std::vector<int32_t> AxisSamples(int64_t Last)
{
    const int64_t Count = std::min<int64_t>(Last + 1, TRawSamples::SideMax);
    if (Count == 1)
        return {0};
    // Reading i of Count lies at i * Last / (Count - 1), rounded half up in
    // integers; with Count <= Last + 1 no two are equal.
    std::vector<int32_t> Axis;
    for (int64_t Index = 0; Index < Count; ++Index)
        Axis.push_back(static_cast<int32_t>((2 * Index * Last + Count - 1) / (2 * (Count - 1))));
    return Axis;
}

}  // namespace

TRawSamples::TRawSamples(int32_t RawSize) : TRawSamples(TEckenrichterPoint{RawSize - 1, RawSize - 1}) {}

TRawSamples::TRawSamples(TEckenrichterPoint Maximum)
    : FMaximum{std::max(Maximum.X, 0), std::max(Maximum.Y, 0)}, FU(AxisSamples(FMaximum.X)),
      FV(AxisSamples(FMaximum.Y))
{
}
