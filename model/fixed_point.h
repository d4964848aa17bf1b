// The fixed point in which the prepared methods evaluate a point's sum, and
// the decision of the result from it: values times 2^31 in 64-bit integers
// that wrap. The terms of a sum are inline, as the methods' code was written
// around them; the decision, in fixed_point.cpp, is one for all three.
//
// With fixed_point.cpp, depends on nothing but <stdint.h> and
// portable_mapping.h; C++17.
#pragma once

#include <stdint.h>

#include "portable_mapping.h"

namespace Eckenrichter {

constexpr int32_t FractionBits = 31;
constexpr uint64_t FixedOne = uint64_t{1} << FractionBits;

// Value / 2^Shift, rounded down, for Shift 0 or more; without relying on how
// >> treats negative numbers.
inline int64_t FloorShift(int64_t Value, int32_t Shift)
{
    if (Shift >= 63)
        return Value < 0 ? -1 : 0;
    return Value < 0 ? ~(~Value >> Shift) : Value >> Shift;
}

// Product * 2^Exponent in the fixed point, rounded down, modulo 2^64. The
// caller keeps the left shift of a product other than 0 below 64.
inline uint64_t Fixed(int64_t Product, int32_t Exponent)
{
    if (Product == 0)
        return 0;
    const int32_t Shift = Exponent + FractionBits;
    if (Shift >= 0)
        return static_cast<uint64_t>(Product) << Shift;
    return static_cast<uint64_t>(FloorShift(Product, -Shift));
}

// The result for the fixed-point value Value, or false where it lies within
// Margin (below a half) of a value at which the result changes: the
// integers but 0 when truncating, the halves when rounding to nearest. The
// result keeps the low 32 bits of the integer.
bool Decide(uint64_t Value, uint32_t Margin, TRounding Rounding, int32_t& Result);

}  // namespace Eckenrichter
