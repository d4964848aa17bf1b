#include "extended.h"

#include "wide_integer.h"

namespace Eckenrichter {

int32_t BitLength(uint32_t Value)
{
    int32_t Length = 0;
    if (Value >> 16 != 0) {
        Length += 16;
        Value >>= 16;
    }
    if (Value >> 8 != 0) {
        Length += 8;
        Value >>= 8;
    }
    if (Value >> 4 != 0) {
        Length += 4;
        Value >>= 4;
    }
    if (Value >> 2 != 0) {
        Length += 2;
        Value >>= 2;
    }
    if (Value >> 1 != 0) {
        Length += 1;
        Value >>= 1;
    }
    return Length + static_cast<int32_t>(Value);
}

int ExtendedDetail::LeadingZeros(uint64_t Value)
{
    const uint32_t High = static_cast<uint32_t>(Value >> 32);
    return High != 0 ? 32 - BitLength(High) : 64 - BitLength(static_cast<uint32_t>(Value));
}

namespace {

using ExtendedDetail::LeadingZeros;

constexpr int32_t ExponentBias = 16383;
constexpr uint16_t SignBit = 0x8000;
constexpr uint16_t ExponentMask = 0x7FFF;
constexpr uint64_t IntegerBit = uint64_t{1} << 63;
constexpr uint64_t QuietBit = uint64_t{1} << 62;
// Rounding bits: everything below the kept significand, scaled to 64 bits.
constexpr uint64_t Half = uint64_t{1} << 63;

// What the x87 gives for an invalid operation: a negative quiet NaN.
constexpr TExtended Indefinite = TExtended::FromBits(SignBit | ExponentMask, IntegerBit | QuietBit);

// One digit of a long division by a divisor of two digits, a digit being
// half a word: the digit of (Top:Next) / Divisor, for Top < Divisor, the
// divisor's top bit set and Next one digit. Estimate is Top divided by the
// divisor's upper digit (or less, but not below the digit), EstimateRest the
// rest of that division; with a divisor of two digits the test against its
// lower digit makes the estimate exact (Knuth's algorithm D), so no step adds
// back. Rest is (Top:Next) - Digit * Divisor.
template <class TWord>
TWord CorrectDigit(TWord Top, TWord Next, TWord Divisor, TWord Estimate, TWord EstimateRest, TWord& Rest)
{
    constexpr int DigitBits = sizeof(TWord) * 4;
    const TWord DivisorHigh = Divisor >> DigitBits;
    const TWord DivisorLow = Divisor & ((TWord{1} << DigitBits) - 1);
    while ((Estimate >> DigitBits) != 0 ||
           ((EstimateRest >> DigitBits) == 0 && Estimate * DivisorLow > ((EstimateRest << DigitBits) | Next))) {
        --Estimate;
        EstimateRest += DivisorHigh;
    }
    // Exact modulo a word: the true rest is below the divisor.
    Rest = ((Top << DigitBits) | Next) - Estimate * Divisor;
    return Estimate;
}

}  // namespace

// In 16-bit digits: small cores have no 64-bit divide, and some no divide.
uint32_t ExtendedDetail::DivideBy32(uint64_t Dividend, uint32_t Divisor)
{
    const uint32_t DivisorHigh = Divisor >> 16;
    auto Digit = [&](uint32_t Top, uint32_t Next, uint32_t& Rest) {
        const uint32_t Estimate = Top / DivisorHigh;
        return CorrectDigit<uint32_t>(Top, Next, Divisor, Estimate, Top - Estimate * DivisorHigh, Rest);
    };
    const uint32_t Low = static_cast<uint32_t>(Dividend);
    uint32_t Partial = 0, Remainder = 0;
    const uint32_t Upper = Digit(static_cast<uint32_t>(Dividend >> 32), Low >> 16, Partial);
    return (Upper << 16) | Digit(Partial, Low & 0xFFFF, Remainder);
}

namespace {

using ExtendedDetail::DivideBy32;

// (High:Low) / Divisor with High < Divisor and the divisor's top bit set, in
// 32-bit digits.
uint64_t DivideWide(uint64_t High, uint64_t Low, uint64_t Divisor, uint64_t& Remainder)
{
    const uint32_t DivisorHigh = static_cast<uint32_t>(Divisor >> 32);
    auto Digit = [&](uint64_t Top, uint64_t Next, uint64_t& Rest) {
        // Top < Divisor: where the upper digits are equal, Top / DivisorHigh
        // needs 33 bits, and the largest digit is the estimate instead.
        const uint64_t Estimate = (Top >> 32) < DivisorHigh ? DivideBy32(Top, DivisorHigh) : 0xFFFFFFFF;
        return CorrectDigit<uint64_t>(Top, Next, Divisor, Estimate, Top - Estimate * DivisorHigh, Rest);
    };
    uint64_t Partial = 0;
    const uint64_t Upper = Digit(High, Low >> 32, Partial);
    return (Upper << 32) | Digit(Partial, Low & 0xFFFFFFFF, Remainder);
}

// A finite value: Significand * 2^(Exponent - 63). A denormal keeps the
// exponent of the smallest normal and its significand as it is, 0 included.
struct TUnpacked {
    bool Negative;
    int32_t Exponent;
    uint64_t Significand;
};

bool IsNegative(TExtended Value) { return (Value.SignExponent() & SignBit) != 0; }
int32_t ExponentField(TExtended Value) { return Value.SignExponent() & ExponentMask; }
bool IsNaN(TExtended Value) { return ExponentField(Value) == ExponentMask && Value.Significand() != IntegerBit; }
bool IsInfinity(TExtended Value) { return ExponentField(Value) == ExponentMask && Value.Significand() == IntegerBit; }
bool IsZero(TExtended Value) { return ExponentField(Value) == 0 && Value.Significand() == 0; }
// The common case, checked first: no zero, denormal, infinity or NaN.
bool IsNormal(TExtended Value) { return static_cast<uint32_t>(ExponentField(Value) - 1) < ExponentMask - 1; }

TExtended Signed(bool Negative, uint16_t Exponent, uint64_t Significand)
{
    return TExtended::FromBits(static_cast<uint16_t>((Negative ? SignBit : 0) | Exponent), Significand);
}

TExtended Zero(bool Negative) { return Signed(Negative, 0, 0); }
TExtended Infinity(bool Negative) { return Signed(Negative, ExponentMask, IntegerBit); }

TUnpacked Unpack(TExtended Value)
{
    const int32_t Field = ExponentField(Value);
    return {IsNegative(Value), (Field == 0 ? 1 : Field) - ExponentBias, Value.Significand()};
}

// The same, a denormal normalised: its significand's top bit set, its
// exponent unbounded. Not for 0.
TUnpacked Normalised(TExtended Value)
{
    TUnpacked Result = Unpack(Value);
    const int Shift = LeadingZeros(Result.Significand);
    Result.Significand <<= Shift;
    Result.Exponent -= Shift;
    return Result;
}

// The exact value Magnitude * 2^Exponent, rounded to 64 bits, nearest even:
// every operation's one rounding. Beyond the largest exponent it overflows
// to infinity; below the smallest it keeps fewer bits, as a denormal, and
// is rounded once, as the x87 does with underflow masked. Magnitude is not
// 0.
TExtended Pack(bool Negative, int32_t Exponent, const TWideInteger& Magnitude)
{
    const int32_t Length = Magnitude.BitLength();
    // The exponent field of the top bit, and the lowest bit kept.
    int32_t Field = Exponent + Length - 1 + ExponentBias;
    int32_t Low = Length - 64;
    if (Field < 1) {
        Low += 1 - Field;
        Field = 0;
    }
    uint64_t Kept = 0;
    if (Low <= 0) {
        Kept = Magnitude.BitsFrom(0) << -Low;
    } else {
        Kept = Magnitude.BitsFrom(Low);
        if (Magnitude.RoundsUpFrom(Low) && ++Kept == 0) {
            // All ones carried out: the next power of two.
            Kept = IntegerBit;
            ++Field;
        }
    }
    // A denormal that rounded up into the integer bit is the smallest normal.
    if (Field == 0 && (Kept & IntegerBit) != 0)
        Field = 1;
    if (Field >= ExponentMask)
        return Infinity(Negative);
    return Signed(Negative, static_cast<uint16_t>(Field), Kept);
}

// The NaN the x87 delivers when an operand is a NaN: the quiet one if only
// one is quiet, else the larger significand, the positive one on a tie;
// always made quiet.
TExtended PropagateNaN(const TExtended& A, const TExtended& B)
{
    TExtended Chosen = A;
    if (!IsNaN(A)) {
        Chosen = B;
    } else if (IsNaN(B)) {
        const bool QuietA = (A.Significand() & QuietBit) != 0;
        const bool QuietB = (B.Significand() & QuietBit) != 0;
        if (QuietA != QuietB)
            Chosen = QuietA ? A : B;
        else if (A.Significand() != B.Significand())
            Chosen = A.Significand() > B.Significand() ? A : B;
        else
            Chosen = IsNegative(A) ? B : A;
    }
    return TExtended::FromBits(Chosen.SignExponent(), Chosen.Significand() | QuietBit);
}

// Where the sum places the significand of the larger exponent: the other
// lies exactly as far below it as its exponent does, down to bit 0. Farther
// down it lies wholly below the bit that rounds the sum, even after a
// subtraction that loses the sum's top bit, and no carry or borrow of it
// reaches that bit: only that it is there counts, and 1 stands for it.
constexpr int32_t SumPlace = 96;

}  // namespace

TExtended ExtendedDetail::MultiplyFinite(const TExtended& A, const TExtended& B)
{
    const bool Negative = IsNegative(A) != IsNegative(B);
    if (IsZero(A) || IsZero(B))
        return Zero(Negative);
    const TUnpacked UA = Unpack(A);
    const TUnpacked UB = Unpack(B);
    return Pack(Negative, UA.Exponent + UB.Exponent - 2 * 63, TWideInteger::Product(UA.Significand, UB.Significand));
}

TExtended ExtendedDetail::AddFinite(const TExtended& A, const TExtended& B, bool NegateB)
{
    const bool NegativeA = IsNegative(A);
    const bool NegativeB = IsNegative(B) != NegateB;
    // A sum with a zero is the other term, exactly; two zeros keep their sign
    // where they share it.
    if (IsZero(B))
        return IsZero(A) ? Zero(NegativeA && NegativeB) : A;
    if (IsZero(A))
        return Signed(NegativeB, static_cast<uint16_t>(ExponentField(B)), B.Significand());
    TUnpacked Larger = Unpack(A);
    TUnpacked Smaller = Unpack(B);
    Smaller.Negative = NegativeB;
    if (Larger.Exponent < Smaller.Exponent ||
        (Larger.Exponent == Smaller.Exponent && Larger.Significand < Smaller.Significand)) {
        const TUnpacked Swap = Larger;
        Larger = Smaller;
        Smaller = Swap;
    }
    const int32_t Distance = Larger.Exponent - Smaller.Exponent;
    // Equal magnitudes cancel to +0 when rounding to nearest.
    if (Distance == 0 && Larger.Significand == Smaller.Significand && Larger.Negative != Smaller.Negative)
        return Zero(false);
    const bool Subtract = Larger.Negative != Smaller.Negative;
    TWideInteger Sum = TWideInteger::Placed(Larger.Significand, SumPlace);
    if (Distance > SumPlace)
        Sum.AddPlaced(1, 0, Subtract);
    else
        Sum.AddPlaced(Smaller.Significand, SumPlace - Distance, Subtract);
    return Pack(Larger.Negative, Larger.Exponent - 63 - SumPlace, Sum);
}

namespace {

using ExtendedDetail::AddFinite;
using ExtendedDetail::MultiplyFinite;

TExtended Add(const TExtended& A, const TExtended& B, bool NegateB)
{
    if (ExponentField(A) != ExponentMask && ExponentField(B) != ExponentMask)
        return AddFinite(A, B, NegateB);
    if (IsNaN(A) || IsNaN(B))
        return PropagateNaN(A, B);
    const bool NegativeA = IsNegative(A);
    const bool NegativeB = IsNegative(B) != NegateB;
    if (IsInfinity(A) && IsInfinity(B) && NegativeA != NegativeB)
        return Indefinite;
    return Infinity(IsInfinity(A) ? NegativeA : NegativeB);
}

// Toward zero, or to nearest with ties to even: the significand placed so
// that its integer part lies from bit 64 upward and its fraction below.
// NaN, infinity and anything outside the 64-bit range give the x87's
// integer indefinite, INT64_MIN.
int64_t ToInt64(const TExtended& Value, bool Nearest)
{
    if (ExponentField(Value) == ExponentMask)
        return INT64_MIN;
    const TUnpacked Unpacked = Unpack(Value);
    // Below one half: zero, denormals among them.
    if (Unpacked.Exponent < -1)
        return 0;
    if (Unpacked.Exponent >= 63)
        return INT64_MIN;  // -2^63 itself is INT64_MIN as well
    const TWideInteger Placed = TWideInteger::Placed(Unpacked.Significand, Unpacked.Exponent + 1);
    const uint64_t Magnitude = Placed.BitsFrom(64) + static_cast<uint64_t>(Nearest && Placed.RoundsUpFrom(64));
    // 2^63 fits only as -2^63, which is INT64_MIN as well.
    if (Magnitude >> 63 != 0)
        return INT64_MIN;
    return static_cast<int64_t>(Unpacked.Negative ? 0 - Magnitude : Magnitude);
}

// The 64-bit value of an integer with its sign.
TExtended FromMagnitude(bool Negative, uint64_t Magnitude)
{
    if (Magnitude == 0)
        return Zero(false);
    const int Shift = LeadingZeros(Magnitude);
    return Signed(Negative, static_cast<uint16_t>(63 - Shift + ExponentBias), Magnitude << Shift);
}

}  // namespace

TExtended TExtended::FromInt32(int32_t Value)
{
    return FromInt64(Value);
}

TExtended TExtended::FromInt64(int64_t Value)
{
    const uint64_t Bits = static_cast<uint64_t>(Value);
    return FromMagnitude(Value < 0, Value < 0 ? 0 - Bits : Bits);
}

TExtended TExtended::FromUInt64(uint64_t Value)
{
    return FromMagnitude(false, Value);
}

TExtended TExtended::FromSingleBits(uint32_t Bits)
{
    const bool Negative = (Bits >> 31) != 0;
    const int32_t Field = (Bits >> 23) & 0xFF;
    const uint64_t Fraction = Bits & 0x7FFFFF;
    if (Field == 0xFF) {
        if (Fraction == 0)
            return Infinity(Negative);
        return Signed(Negative, ExponentMask, IntegerBit | QuietBit | (Fraction << 40));
    }
    if (Field == 0) {
        if (Fraction == 0)
            return Zero(Negative);
        // A float denormal is Fraction * 2^-149, a normal number here.
        const int Shift = LeadingZeros(Fraction);
        return Signed(Negative, static_cast<uint16_t>(-149 + 63 - Shift + ExponentBias), Fraction << Shift);
    }
    return Signed(Negative, static_cast<uint16_t>(Field - 127 + ExponentBias), IntegerBit | (Fraction << 40));
}

uint32_t TExtended::ToSingleBits() const
{
    const uint32_t Sign = IsNegative(*this) ? 0x80000000u : 0;
    if (IsNaN(*this))
        return Sign | 0x7FC00000u | static_cast<uint32_t>((Significand() >> 40) & 0x3FFFFF);
    if (IsInfinity(*this))
        return Sign | 0x7F800000u;
    if (IsZero(*this))
        return Sign;
    const TUnpacked Value = Normalised(*this);
    // Keep 24 bits of a normal float, fewer of a denormal one.
    const int32_t FloatField = Value.Exponent + 127;
    const int32_t Shift = FloatField >= 1 ? 40 : 40 + 1 - FloatField;
    uint64_t Kept = 0, Rest = 1;
    if (Shift < 64) {
        Kept = Value.Significand >> Shift;
        Rest = Value.Significand << (64 - Shift);
    } else if (Shift == 64) {
        Rest = Value.Significand;
    }
    if (Rest > Half || (Rest == Half && (Kept & 1) != 0))
        ++Kept;
    // Kept carries the exponent's lowest bit: a carry out of the significand
    // raises the exponent, and a denormal can round up to the smallest normal.
    const uint64_t Magnitude = (FloatField >= 1 ? static_cast<uint64_t>(FloatField - 1) << 23 : 0) + Kept;
    if (Magnitude >= 0x7F800000u)
        return Sign | 0x7F800000u;
    return Sign | static_cast<uint32_t>(Magnitude);
}

int64_t TExtended::TruncateToInt64() const
{
    return ToInt64(*this, false);
}

int64_t TExtended::RoundToInt64() const
{
    return ToInt64(*this, true);
}

TExtended operator+(const TExtended& A, const TExtended& B)
{
    return Add(A, B, false);
}

TExtended operator-(const TExtended& A, const TExtended& B)
{
    // A NaN keeps its sign: only numbers are negated.
    return Add(A, B, !IsNaN(B));
}

TExtended operator*(const TExtended& A, const TExtended& B)
{
    if (ExponentField(A) != ExponentMask && ExponentField(B) != ExponentMask)
        return MultiplyFinite(A, B);
    if (IsNaN(A) || IsNaN(B))
        return PropagateNaN(A, B);
    if (IsZero(A) || IsZero(B))
        return Indefinite;
    return Infinity(IsNegative(A) != IsNegative(B));
}

TExtended operator/(const TExtended& A, const TExtended& B)
{
    const bool Negative = IsNegative(A) != IsNegative(B);
    if (!IsNormal(A) || !IsNormal(B)) {
        if (IsNaN(A) || IsNaN(B))
            return PropagateNaN(A, B);
        if (IsInfinity(A))
            return IsInfinity(B) ? Indefinite : Infinity(Negative);
        if (IsInfinity(B))
            return Zero(Negative);
        if (IsZero(B))
            return IsZero(A) ? Indefinite : Infinity(Negative);
        if (IsZero(A))
            return Zero(Negative);
    }
    const TUnpacked UA = Normalised(A);
    const TUnpacked UB = Normalised(B);
    // A quotient of 64 bits: the dividend over the divisor scaled by 2^64,
    // or by 2^63 when its significand is not the smaller.
    int32_t Exponent = UA.Exponent - UB.Exponent;
    uint64_t High = UA.Significand >> 1, Low = UA.Significand << 63;
    if (UA.Significand < UB.Significand) {
        High = UA.Significand;
        Low = 0;
        --Exponent;
    }
    uint64_t Remainder = 0;
    const uint64_t Quotient = DivideWide(High, Low, UB.Significand, Remainder);
    // Only how the remainder compares with half the divisor matters: two
    // bits below the quotient's say it, 3 above the half, 2 on it, 1 below.
    uint32_t RoundingBits = 0;
    if (Remainder != 0) {
        const uint64_t Other = UB.Significand - Remainder;
        RoundingBits = Remainder > Other ? 3 : Remainder == Other ? 2 : 1;
    }
    TWideInteger Rounded = TWideInteger::Placed(Quotient, 2);
    Rounded.AddPlaced(RoundingBits, 0, false);
    return Pack(Negative, Exponent - 63 - 2, Rounded);
}

bool operator>=(const TExtended& A, const TExtended& B)
{
    if (IsNaN(A) || IsNaN(B))
        return false;
    if (IsZero(A) && IsZero(B))
        return true;
    const bool NegativeA = IsNegative(A) && !IsZero(A);
    const bool NegativeB = IsNegative(B) && !IsZero(B);
    if (NegativeA != NegativeB)
        return NegativeB;
    // The encoding orders magnitudes: exponent first, then significand.
    const bool MagnitudeAtLeast =
        ExponentField(A) != ExponentField(B) ? ExponentField(A) > ExponentField(B) : A.Significand() >= B.Significand();
    const bool MagnitudeAtMost =
        ExponentField(A) != ExponentField(B) ? ExponentField(A) < ExponentField(B) : A.Significand() <= B.Significand();
    return NegativeA ? MagnitudeAtMost : MagnitudeAtLeast;
}

TExtended StoreSingle(const TExtended& Value)
{
    // Within the floats' normal exponents, rounding to 24 bits in place is
    // the same as going through the float and back.
    const int32_t FloatField = ExponentField(Value) - ExponentBias + 127;
    if (!IsNormal(Value) || FloatField < 1 || FloatField > 254)
        return TExtended::FromSingleBits(Value.ToSingleBits());
    const uint64_t Rest = Value.Significand() << 24;
    uint64_t Kept = Value.Significand() >> 40;
    Kept += static_cast<uint64_t>(Rest > Half) | (static_cast<uint64_t>(Rest == Half) & Kept);
    if ((Kept >> 24) == 0)
        return TExtended::FromBits(Value.SignExponent(), Kept << 40);
    if (FloatField == 254)
        return Infinity(IsNegative(Value));
    return TExtended::FromBits(static_cast<uint16_t>(Value.SignExponent() + 1), IntegerBit);
}

int32_t TruncateToInt32(const TExtended& Value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(Value.TruncateToInt64()));
}

int32_t RoundToInt32(const TExtended& Value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(Value.RoundToInt64()));
}

}  // namespace Eckenrichter
