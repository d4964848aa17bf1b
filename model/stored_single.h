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
// bits (2^24 itself where rounding carried), or is 0.
struct TSingle {
    int32_t Significand;
    int32_t Exponent;
};

// The same value in the reference's number type.
TExtended ToExtended(TSingle Value);
// A positive normal float or zero, from its IEEE bits.
TSingle SingleFromBits(uint32_t Bits);

// The number of bits below and including the highest set bit; 0 for 0.
int32_t BitLength(uint32_t Value);

// An integer stored as a float, ties to even, as an integer again: the
// reference's StoreSingle(FromInt32(Value)).
int64_t StoredInteger(int32_t Value);

// Numerator / Denominator stored as a float, for 0 <= Numerator <=
// Denominator < 2^15; DenominatorBits is BitLength(Denominator). The
// reference's StoreSingle(FromInt32(Numerator) / FromInt32(Denominator)).
TSingle StoredQuotient(uint32_t Numerator, uint32_t Denominator, int32_t DenominatorBits);

// Numerator * Factor rounded to 64 bits, then stored as a float, for a
// positive normal Factor: the reference's StoreSingle(FromInt64(Numerator) *
// Factor).
TSingle StoredProduct(int64_t Numerator, TSingle Factor);

}  // namespace Eckenrichter
