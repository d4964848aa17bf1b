#include "stored_single.h"

namespace Eckenrichter {

namespace {

// Kept plus one where the dropped bits Rest lie above Half, the half of
// their unit, or on it with more bits beyond (Sticky) or Kept odd.
uint64_t RoundHalfEven(uint64_t Kept, uint64_t Rest, uint64_t Half, bool Sticky)
{
    return Kept + static_cast<uint64_t>(Rest > Half || (Rest == Half && (Sticky || (Kept & 1) != 0)));
}

// Extended, a 64-bit value with its top bit set, times 2^Exponent, stored as
// a float: the second rounding of the reference's operations.
TSingle StoreExtended(bool Negative, uint64_t Extended, int32_t Exponent)
{
    const uint64_t Kept = RoundHalfEven(Extended >> 40, Extended & ((uint64_t{1} << 40) - 1), uint64_t{1} << 39, false);
    const int32_t Significand = static_cast<int32_t>(Kept);
    return {Negative ? -Significand : Significand, Exponent + 40};
}

}  // namespace

// The integer's own value, its exponent moved: exact while the exponent stays
// within the type's normal range.
TExtended ToExtended(int64_t Significand, int32_t Exponent)
{
    const TExtended Value = TExtended::FromInt64(Significand);
    if (Significand == 0)
        return Value;
    return TExtended::FromBits(static_cast<uint16_t>(Value.SignExponent() + Exponent), Value.Significand());
}

TExtended ToExtended(TSingle Value)
{
    return ToExtended(Value.Significand, Value.Exponent);
}

int64_t StoredInteger(int32_t Value)
{
    const uint32_t Magnitude = Value < 0 ? 0u - static_cast<uint32_t>(Value) : static_cast<uint32_t>(Value);
    // 24 bits fit a float as they are.
    if (Magnitude >> 24 == 0)
        return Value;
    const int32_t Dropped = BitLength(Magnitude) - 24;
    const uint32_t Half = 1u << (Dropped - 1);
    const uint64_t Kept = RoundHalfEven(Magnitude >> Dropped, Magnitude & (2 * Half - 1), Half, false);
    const int64_t Stored = static_cast<int64_t>(Kept << Dropped);
    return Value < 0 ? -Stored : Stored;
}

TDivisor MakeDivisor(uint32_t Value)
{
    // Bit by bit: nothing here may need a 64-bit division.
    const int32_t Bits = BitLength(Value);
    uint32_t Reciprocal = 0, Rest = 0;
    for (int32_t Bit = 0; Bit < 31 + Bits; ++Bit) {
        Rest = Rest << 1 | 1;
        Reciprocal <<= 1;
        if (Rest >= Value) {
            Rest -= Value;
            Reciprocal |= 1;
        }
    }
    return {Value, Bits, Reciprocal};
}

// The quotient of two integers below 2^15 is never within 2^-40 of a tie
// between floats without being one, and no such quotient is a tie: the
// reference's rounding to 64 bits on the way changes nothing, and rounding
// the exact quotient once gives its bits.
TSingle StoredQuotient(uint32_t Numerator, const TDivisor& Denominator)
{
    if (Numerator == 0)
        return {0, 0};
    // The numerator scaled to the denominator's length puts their quotient
    // within (1/2, 2): Quotient below has 31 or 32 bits of it. The
    // reciprocal estimates it from below, by at most 2, with two 16-bit
    // multiplications (small cores have no 64-bit product, and some no
    // divide); the remainder, below 3 * 2^15, corrects it.
    const int32_t Scale = Denominator.Bits - BitLength(Numerator);
    const uint32_t Dividend = Numerator << Scale;
    const uint64_t Product = (uint64_t{Dividend * (Denominator.Reciprocal >> 16)} << 16) +
                             Dividend * (Denominator.Reciprocal & 0xFFFF);
    uint32_t Quotient = static_cast<uint32_t>(Product >> Denominator.Bits);
    uint32_t Rest = (Dividend << 31) - Quotient * Denominator.Value;
    while (Rest >= Denominator.Value) {
        Rest -= Denominator.Value;
        ++Quotient;
    }
    const int32_t Dropped = Quotient >> 31 != 0 ? 8 : 7;
    const uint32_t Half = 1u << (Dropped - 1);
    const uint64_t Kept = RoundHalfEven(Quotient >> Dropped, Quotient & (2 * Half - 1), Half, Rest != 0);
    return {static_cast<int32_t>(Kept), Dropped - 31 - Scale};
}

TSingle StoredReciprocal(int64_t Value)
{
    const uint64_t Magnitude = Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    const int Shift = ExtendedDetail::LeadingZeros(Magnitude);
    const uint64_t Divisor = Magnitude << Shift;
    // 1 / Magnitude = 2^(Shift - 127) * 2^127 / Divisor. A power of two is
    // its own exact reciprocal; otherwise the 64 bits of 2^127 / Divisor
    // come bit by bit, which needs no division from the core.
    if (Divisor == uint64_t{1} << 63)
        return StoreExtended(Value < 0, Divisor, Shift - 126);
    uint64_t Quotient = 0, Rest = uint64_t{1} << 63;
    for (int Bit = 0; Bit < 64; ++Bit) {
        const bool Carry = Rest >> 63 != 0;
        Rest <<= 1;
        Quotient <<= 1;
        if (Carry || Rest >= Divisor) {
            Rest -= Divisor;
            Quotient |= 1;
        }
    }
    // Rounded to 64 bits by how the rest compares with half the divisor; a
    // carry out of all ones needs no care: 2^127 / Divisor < 2^64 - 1.
    Quotient += static_cast<uint64_t>(Rest > Divisor - Rest || (Rest == Divisor - Rest && (Quotient & 1) != 0));
    return StoreExtended(Value < 0, Quotient, Shift - 127);
}

TSingle StoredProduct(int64_t Numerator, TSingle Factor)
{
    if (Numerator == 0)
        return {0, 0};
    const bool Negative = (Numerator < 0) != (Factor.Significand < 0);
    const uint64_t Magnitude = Numerator < 0 ? 0 - static_cast<uint64_t>(Numerator) : static_cast<uint64_t>(Numerator);
    const uint64_t FactorBits = Factor.Significand < 0 ? 0u - static_cast<uint32_t>(Factor.Significand)
                                                        : static_cast<uint32_t>(Factor.Significand);
    // The exact product, of at most 88 bits: High:Low.
    const uint64_t LowPart = (Magnitude & 0xFFFFFFFF) * FactorBits;
    const uint64_t HighPart = (Magnitude >> 32) * FactorBits;
    const uint64_t Low = LowPart + (HighPart << 32);
    const uint64_t High = (HighPart >> 32) + static_cast<uint64_t>(Low < LowPart);
    int32_t Exponent = Factor.Exponent;

    // Rounded to 64 bits, the top one set, as the reference's product.
    uint64_t Extended = 0;
    if (High == 0) {
        const int Shift = ExtendedDetail::LeadingZeros(Low);
        Extended = Low << Shift;
        Exponent -= Shift;
    } else {
        const int32_t Dropped = BitLength(static_cast<uint32_t>(High));
        Extended = RoundHalfEven(High << (64 - Dropped) | Low >> Dropped, Low << (64 - Dropped), uint64_t{1} << 63,
                                 false);
        Exponent += Dropped;
        // All ones carried out: the next power of two.
        if (Extended == 0) {
            Extended = uint64_t{1} << 63;
            ++Exponent;
        }
    }
    // Then stored as a float: the product lies within 2^-62..2^63 for the
    // numerators and factors of the correction, where floats are normal.
    return StoreExtended(Negative, Extended, Exponent);
}

}  // namespace Eckenrichter
