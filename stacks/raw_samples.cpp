#include "stacks/raw_samples.h"

TRawSamples::TRawSamples(int32_t RawSize) : FRawSize(RawSize)
{
    const int64_t Last = RawSize - 1;
    const int64_t Count = RawSize < SideMax ? RawSize : SideMax;
    // Reading i of Count lies at i * Last / (Count - 1), rounded half up in
    // integers; with Count <= RawSize no two are equal.
    for (int64_t Index = 0; Index < Count; ++Index)
        FAxis.push_back(static_cast<int32_t>((2 * Index * Last + Count - 1) / (2 * (Count - 1))));
}
