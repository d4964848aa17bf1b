// The values that the methods store as floats, worked out in integers from
// what they are exactly: the same bits as the reference's TExtended steps
// followed by StoreSingle, in a few integer operations each.
//
// Depends on nothing but <stdint.h> and extended.h; C++17.
#pragma once

#include <stdint.h>

#include "extended.h"

namespace Eckenrichter {

// A float's value: Significand * 2^Exponent. The significand has at most 24
// bits (2^24 itself where rounding carried), or is 0, which keeps no sign:
// the sums that follow treat -0 and +0 alike.
struct TSingle {
    int32_t Significand;
    int32_t Exponent;
};

// The same value in the reference's number type.
TExtended ToExtended(TSingle Value);
// Significand * 2^Exponent in the reference's number type, exactly, for an
// exponent that keeps the value far within its range, as every product of
// a stored float and a 32-bit integer is.
TExtended ToExtended(int64_t Significand, int32_t Exponent);

// An integer stored as a float, ties to even, as an integer again: the
// reference's StoreSingle(FromInt32(Value)).
int64_t StoredInteger(int32_t Value);

// A divisor from 1 to 32767, with what dividing by it needs.
struct TDivisor {
    uint32_t Value;
    int32_t Bits;        // BitLength(Value)
    uint32_t Reciprocal; // floor((2^(31 + Bits) - 1) / Value)
};

TDivisor MakeDivisor(uint32_t Value);

// Numerator / Denominator stored as a float, for 0 <= Numerator <=
// Denominator: the reference's StoreSingle(FromInt32(Numerator) /
// FromInt32(Denominator)).
TSingle StoredQuotient(uint32_t Numerator, const TDivisor& Denominator);

// 1 / Value rounded to 64 bits, then stored as a float, for Value other
// than 0: the reference's StoreSingle(FromInt32(1) / FromInt64(Value)).
TSingle StoredReciprocal(int64_t Value);

// Numerator * Factor rounded to 64 bits, then stored as a float, for a
// normal Factor: the reference's StoreSingle(FromInt64(Numerator) * Factor).
TSingle StoredProduct(int64_t Numerator, TSingle Factor);

}  // namespace Eckenrichter
