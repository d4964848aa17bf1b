#include "fixed_point.h"

namespace Eckenrichter {

// Value + Offset lies within Margin of the integer n exactly where Nearby,
// Margin further up, lies from n to n + 2 Margin: a boundary is near where
// the fraction of Nearby is 2 Margin or less, and it is floor(Nearby). Every
// step wraps modulo 2^64, which keeps the low 32 bits of each integer.
bool Decide(uint64_t Value, uint32_t Margin, TRounding Rounding, int32_t& Result)
{
    const uint64_t Offset = Rounding == RoundToNearest ? FixedOne / 2 : 0;
    const uint64_t Nearby = Value + Offset + Margin;
    if ((static_cast<uint32_t>(Nearby) & (FixedOne - 1)) <= 2 * Margin && (Offset != 0 || Nearby >> FractionBits != 0))
        return false;
    // The floor of Value + 1/2; toward zero, the floor, or the ceiling of a
    // negative value.
    const uint64_t Bias = Offset != 0 ? Offset : Value >> 63 != 0 ? FixedOne - 1 : 0;
    Result = static_cast<int32_t>(static_cast<uint32_t>((Value + Bias) >> FractionBits));
    return true;
}

}  // namespace Eckenrichter
