// The number type of the correction: the x87's 80-bit extended format in
// integer arithmetic, bit for bit what the x87 computes, on any CPU.
//
// With wide_integer, the integers in which each operation's exact result is
// rounded, this header and extended.cpp depend on nothing but <stdint.h> and
// build as C++17 or later: firmware can take them as they are.
#pragma once

#include <stdint.h>

#if UINTPTR_MAX > 0xFFFFFFFF
#define ECKENRICHTER_WORD_BITS 64
#else
#define ECKENRICHTER_WORD_BITS 32
#endif

namespace Eckenrichter {

// A value of the x87 80-bit format: sign, 15-bit exponent, 64-bit
// significand with an explicit integer bit. Every operation gives the bits
// the x87 gives at 64-bit precision with rounding to nearest even and all
// exceptions masked: overflow to infinity, gradual underflow, the x87's
// choice among NaN operands, its "indefinite" NaN for invalid operations,
// and its signed zeros.
class TExtended {
public:
    // +0.
    constexpr TExtended() = default;

    // The raw encoding, as the x87 stores it. Only the encodings the x87's
    // own operations produce are accepted: no unnormals, pseudo-denormals,
    // pseudo-infinities or pseudo-NaNs.
    static constexpr TExtended FromBits(uint16_t SignExponent, uint64_t Significand)
    {
        TExtended Value;
        Value.FSignExponent = SignExponent;
#if ECKENRICHTER_WORD_BITS == 64
        Value.FSignificand = Significand;
#else
        Value.FSignificandLow = static_cast<uint32_t>(Significand);
        Value.FSignificandHigh = static_cast<uint32_t>(Significand >> 32);
#endif
        return Value;
    }
    uint16_t SignExponent() const { return FSignExponent; }
#if ECKENRICHTER_WORD_BITS == 64
    uint64_t Significand() const { return FSignificand; }
#else
    uint64_t Significand() const { return uint64_t{FSignificandHigh} << 32 | FSignificandLow; }
#endif

    // Exact, as the x87's integer loads.
    static TExtended FromInt32(int32_t Value);
    static TExtended FromInt64(int64_t Value);
    static TExtended FromUInt64(uint64_t Value);
    // Exact for every float given by its IEEE bits; a signalling NaN comes
    // back quiet, as from the x87's load.
    static TExtended FromSingleBits(uint32_t Bits);

    // The IEEE bits of the nearest float (ties to even), as the x87's store
    // of a float: too large gives infinity, too small a denormal or zero.
    uint32_t ToSingleBits() const;

    // Toward zero; NaN, infinity and anything outside the 64-bit range give
    // the x87's integer indefinite, INT64_MIN.
    int64_t TruncateToInt64() const;
    // To the nearest integer, ties to even, as the x87's integer store under
    // its default rounding; out of range as above.
    int64_t RoundToInt64() const;

    friend TExtended operator+(const TExtended& A, const TExtended& B);
    friend TExtended operator-(const TExtended& A, const TExtended& B);
    friend TExtended operator*(const TExtended& A, const TExtended& B);
    friend TExtended operator/(const TExtended& A, const TExtended& B);
    // False when either side is NaN; -0 >= +0.
    friend bool operator>=(const TExtended& A, const TExtended& B);

private:
    // The arguments and results pass by reference, and 32-bit CPUs keep the
    // significand in two words, which makes a value 12 bytes instead of 16:
    // the mapping holds many at a time, and small cores pay for them in
    // stack. 64-bit CPUs keep it in one word; read back as one, two halves
    // written apart would stall x86's loads.
#if ECKENRICHTER_WORD_BITS == 64
    uint64_t FSignificand = 0;
#else
    uint32_t FSignificandLow = 0;
    uint32_t FSignificandHigh = 0;
#endif
    uint16_t FSignExponent = 0;
};

// The two roundings of the mapping, as free functions so that its formulas
// read the same for every number type:
// - the value rounded to a float, the only value a named intermediate keeps
//   (held again in TExtended, which is exact);
TExtended StoreSingle(const TExtended& Value);
// - toward zero through 64 bits, keeping the low 32 bits: what the x87's
//   64-bit truncating store leaves in the low half.
int32_t TruncateToInt32(const TExtended& Value);
// - to nearest, ties to even, the same way: the rounding a caller may ask
//   for in place of truncation.
int32_t RoundToInt32(const TExtended& Value);

// The number of bits below and including the highest set bit; 0 for 0.
int32_t BitLength(uint32_t Value);

namespace ExtendedDetail {

// The number of zero bits above the highest set bit; 64 for 0.
int LeadingZeros(uint64_t Value);

// Dividend / Divisor for a quotient below 2^32 and the divisor's top bit set.
uint32_t DivideBy32(uint64_t Dividend, uint32_t Divisor);

// A + B, or A - B, and A * B, for finite A and B: TExtended's operations
// once they have set infinity and NaN apart.
TExtended AddFinite(const TExtended& A, const TExtended& B, bool NegateB);
TExtended MultiplyFinite(const TExtended& A, const TExtended& B);

}  // namespace ExtendedDetail

// TExtended for values that are finite, zeros and denormals included: the
// same operations, bit for bit, without the x87's cases of infinity and
// NaN, which then take no room in a firmware that calls only these. The
// prepared correction holds its reference values in it where it can show
// that none is infinite or NaN.
class TFiniteExtended {
public:
    constexpr TFiniteExtended() = default;
    explicit constexpr TFiniteExtended(const TExtended& Value) : FValue(Value) {}
    static TFiniteExtended FromInt32(int32_t Value) { return TFiniteExtended(TExtended::FromInt32(Value)); }
    const TExtended& Value() const { return FValue; }

    friend TFiniteExtended operator+(const TFiniteExtended& A, const TFiniteExtended& B)
    {
        return TFiniteExtended(ExtendedDetail::AddFinite(A.FValue, B.FValue, false));
    }
    friend TFiniteExtended operator-(const TFiniteExtended& A, const TFiniteExtended& B)
    {
        return TFiniteExtended(ExtendedDetail::AddFinite(A.FValue, B.FValue, true));
    }
    friend TFiniteExtended operator*(const TFiniteExtended& A, const TFiniteExtended& B)
    {
        return TFiniteExtended(ExtendedDetail::MultiplyFinite(A.FValue, B.FValue));
    }

private:
    TExtended FValue;
};

inline int32_t TruncateToInt32(const TFiniteExtended& Value)
{
    return TruncateToInt32(Value.Value());
}

inline int32_t RoundToInt32(const TFiniteExtended& Value)
{
    return RoundToInt32(Value.Value());
}

}  // namespace Eckenrichter
