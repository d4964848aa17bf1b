// The raw points that a fit and its report take: on each axis every reading
// up to 256 of them, an even grid of 256 above.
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
    // The samples of the rectangle 0..Maximum.X by 0..Maximum.Y, the raw
    // readings a device gives; a negative maximum counts as 0.
    explicit TRawSamples(TEckenrichterPoint Maximum);

    // The largest raw reading on each axis.
    TEckenrichterPoint Maximum() const { return FMaximum; }
    // Whether every raw point is a sample.
    bool CoversEveryPoint() const
    {
        return static_cast<int64_t>(FU.size()) == int64_t{FMaximum.X} + 1 &&
               static_cast<int64_t>(FV.size()) == int64_t{FMaximum.Y} + 1;
    }
    // The sampled readings of each axis, ascending, 0 and the maximum among
    // them.
    const std::vector<int32_t>& UAxis() const { return FU; }
    const std::vector<int32_t>& VAxis() const { return FV; }
    size_t Count() const { return FU.size() * FV.size(); }
    // The sample at Index, u in the outer loop as in a table.
    TEckenrichterPoint At(size_t Index) const { return {FU[Index / FV.size()], FV[Index % FV.size()]}; }

private:
    TEckenrichterPoint FMaximum;
    std::vector<int32_t> FU;
    std::vector<int32_t> FV;
};
