// The raw points that a fit and its report take: every point of a raw square
// of up to 256 x 256, an even 256 x 256 grid of a larger one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/eckenrichter_c.h"

class TRawSamples {
public:
    static constexpr int32_t SideMax = 256;

    // The samples of the square 0..RawSize-1 on both axes.
    explicit TRawSamples(int32_t RawSize);

    int32_t RawSize() const { return FRawSize; }
    // Whether every raw point is a sample.
    bool CoversEveryPoint() const { return static_cast<int32_t>(FAxis.size()) == FRawSize; }
    // The sampled readings of one axis, ascending, 0 and RawSize-1 among them.
    const std::vector<int32_t>& Axis() const { return FAxis; }
    size_t Count() const { return FAxis.size() * FAxis.size(); }
    // The sample at Index, u in the outer loop as in a table.
    TEckenrichterPoint At(size_t Index) const
    {
        return {FAxis[Index / FAxis.size()], FAxis[Index % FAxis.size()]};
    }

private:
    int32_t FRawSize;
    std::vector<int32_t> FAxis;
};
