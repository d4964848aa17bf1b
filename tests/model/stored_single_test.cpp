// The floats of the formulas formed in integers, against the reference's
// steps on TExtended followed by StoreSingle: every quotient of many
// denominators, integers at the ties of every octave above 2^24, and products
// built to lie on each rounding edge, the two roundings of the reference (to
// 64 bits, then to 24) among them.
#include "model/stored_single.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace Eckenrichter;

#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t EveryDenominatorUpTo = 128;  // the instrumented build is many times slower
constexpr int RandomDenominators = 2;
constexpr int RandomCases = 20'000;
#else
constexpr uint32_t EveryDenominatorUpTo = 1024;
constexpr int RandomDenominators = 12;
constexpr int RandomCases = 200'000;
#endif

constexpr uint32_t SignBit = 0x80000000u;

// A value compared as the float it is: its IEEE bits.
uint32_t Bits(TSingle Value)
{
    return ToExtended(Value).ToSingleBits();
}

TExtended PowerOfTwo(int32_t Exponent)
{
    return TExtended::FromBits(static_cast<uint16_t>(16383 + Exponent), uint64_t{1} << 63);
}

bool SameBits(const TExtended& A, const TExtended& B)
{
    return A.SignExponent() == B.SignExponent() && A.Significand() == B.Significand();
}

uint32_t ReferenceQuotient(uint32_t Numerator, uint32_t Denominator)
{
    return StoreSingle(TExtended::FromInt32(static_cast<int32_t>(Numerator)) /
                       TExtended::FromInt32(static_cast<int32_t>(Denominator)))
        .ToSingleBits();
}

// A stored value keeps no sign of a zero, where the reference may have -0:
// the sums that follow treat both alike.
uint32_t ReferenceProduct(int64_t Numerator, TSingle Factor)
{
    const uint32_t Product = StoreSingle(TExtended::FromInt64(Numerator) * ToExtended(Factor)).ToSingleBits();
    return Product == SignBit ? 0 : Product;
}

TEST(StoredSingle, BitLength)
{
    struct Case {
        uint32_t Value;
        int32_t Length;
    };
    const Case Cases[] = {{0, 0},          {1, 1},           {2, 2},           {3, 2},
                          {255, 8},        {256, 9},         {32767, 15},      {32768, 16},
                          {0xFFFFFF, 24},  {0x1000000, 25},  {0x80000000u, 32}, {0xFFFFFFFFu, 32}};
    for (const Case& C : Cases)
        EXPECT_EQ(BitLength(C.Value), C.Length) << C.Value;
}

// Every exponent of the normal floats, with the significands at its ends and
// a few between, of either sign: the same value as TExtended's own load of
// the float's bits.
TEST(StoredSingle, ToExtendedGivesEveryNormalFloat)
{
    std::mt19937 Random(3);
    for (uint32_t Field = 1; Field <= 254; ++Field) {
        const uint32_t Drawn = static_cast<uint32_t>(Random()) & 0x7FFFFF;
        for (const uint32_t Fraction : {0u, 1u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu, Drawn}) {
            const uint32_t Float = Field << 23 | Fraction;
            const int32_t Significand = static_cast<int32_t>(Fraction | 0x800000);
            const int32_t Exponent = static_cast<int32_t>(Field) - 127 - 23;
            EXPECT_TRUE(SameBits(ToExtended({Significand, Exponent}), TExtended::FromSingleBits(Float)))
                << std::hex << Float;
            EXPECT_TRUE(SameBits(ToExtended({-Significand, Exponent}), TExtended::FromSingleBits(Float | SignBit)))
                << std::hex << Float;
        }
    }
    EXPECT_TRUE(SameBits(ToExtended({0, 0}), TExtended::FromInt32(0)));
}

// What the stored values hold besides IEEE bits: a negative significand, one
// of fewer than 24 bits, and 2^24 where rounding carried.
TEST(StoredSingle, ToExtendedTakesAnySignificandOfUpTo25Bits)
{
    const TSingle Cases[] = {{1, 0},         {3, -1},         {-3, -1},  {0xFFFFFF, -24},
                             {-0xFFFFFF, 10}, {1 << 24, -24}, {1 << 24, 40}, {-(1 << 24), -100}};
    for (const TSingle& C : Cases)
        EXPECT_TRUE(SameBits(ToExtended(C), TExtended::FromInt32(C.Significand) * PowerOfTwo(C.Exponent)))
            << C.Significand << " * 2^" << C.Exponent;
}

// Below 2^24 every integer is a float; above, the ties between floats of
// each octave up to 2^31 go to the even one, either side of them not.
TEST(StoredSingle, StoredIntegerRoundsTiesToEvenInEveryOctave)
{
    std::vector<int32_t> Values{0, 1, -1, 0xFFFFFF, -0xFFFFFF, 1 << 24, INT32_MAX, INT32_MIN, INT32_MIN + 1,
                                INT32_MAX - 64, INT32_MAX - 63, INT32_MIN + 64, INT32_MIN + 63};
    for (int32_t Octave = 24; Octave <= 30; ++Octave) {
        const int32_t Dropped = Octave - 23;
        for (const int32_t Significand : {1 << 23, (1 << 23) + 1, (1 << 24) - 2, (1 << 24) - 1}) {
            const int32_t Tie = Significand * (1 << Dropped) + (1 << (Dropped - 1));
            for (const int32_t Value : {Tie - 1, Tie, Tie + 1}) {
                Values.push_back(Value);
                Values.push_back(-Value);
            }
        }
    }
    std::mt19937 Random(5);
    for (int Case = 0; Case < RandomCases; ++Case)
        Values.push_back(static_cast<int32_t>(Random()) >> (Case % 8));
    for (const int32_t Value : Values)
        EXPECT_EQ(StoredInteger(Value), StoreSingle(TExtended::FromInt32(Value)).TruncateToInt64()) << Value;

    // A tie below an even significand stays, below an odd one rounds up;
    // the largest integers round to 2^31, beyond the 32-bit range.
    EXPECT_EQ(StoredInteger(16777217), 16777216);
    EXPECT_EQ(StoredInteger(16777219), 16777220);
    EXPECT_EQ(StoredInteger(-16777219), -16777220);
    EXPECT_EQ(StoredInteger(INT32_MAX), int64_t{1} << 31);
    EXPECT_EQ(StoredInteger(INT32_MIN), -(int64_t{1} << 31));
}

void ExpectEveryQuotientOf(uint32_t Denominator)
{
    const TDivisor Divisor = MakeDivisor(Denominator);
    for (uint32_t Numerator = 0; Numerator <= Denominator; ++Numerator) {
        const TSingle Quotient = StoredQuotient(Numerator, Divisor);
        ASSERT_EQ(Bits(Quotient), ReferenceQuotient(Numerator, Denominator)) << Numerator << " / " << Denominator;
        ASSERT_LE(Quotient.Significand, 1 << 24) << Numerator << " / " << Denominator;
    }
}

// Bilinear's s and t: the reading over the last reading, for every raw size.
TEST(StoredSingle, StoredQuotientOfEveryNumeratorOfSmallDenominators)
{
    for (uint32_t Denominator = 1; Denominator <= EveryDenominatorUpTo; ++Denominator)
        ExpectEveryQuotientOf(Denominator);
}

TEST(StoredSingle, StoredQuotientOfEveryNumeratorOfLargeDenominators)
{
    std::vector<uint32_t> Denominators{4095, 4096, 4097, 16383, 16384, 32765, 32766, 32767};
    std::mt19937 Random(11);
    for (int Drawn = 0; Drawn < RandomDenominators; ++Drawn)
        Denominators.push_back(std::uniform_int_distribution<uint32_t>(EveryDenominatorUpTo + 1, 32767)(Random));
    for (const uint32_t Denominator : Denominators)
        ExpectEveryQuotientOf(Denominator);
}

// 128 bits, as much as a product of a 63-bit numerator and a 24-bit
// significand needs.
struct TWide {
    uint64_t High;
    uint64_t Low;
};

// Value / Divisor for a divisor below 2^24, in 32-bit digits; false unless
// it divides exactly.
bool DivideExactly(TWide Value, uint32_t Divisor, TWide& Quotient)
{
    const uint64_t Digits[] = {Value.High >> 32, Value.High & 0xFFFFFFFF, Value.Low >> 32, Value.Low & 0xFFFFFFFF};
    uint64_t QuotientDigits[4];
    uint64_t Rest = 0;
    for (int Digit = 0; Digit < 4; ++Digit) {
        const uint64_t Part = Rest << 32 | Digits[Digit];
        QuotientDigits[Digit] = Part / Divisor;
        Rest = Part % Divisor;
    }
    Quotient = {QuotientDigits[0] << 32 | QuotientDigits[1], QuotientDigits[2] << 32 | QuotientDigits[3]};
    return Rest == 0;
}

// X with X * Value = 1 modulo an odd Modulus, by Euclid's algorithm.
uint64_t InverseModulo(uint64_t Value, uint64_t Modulus)
{
    int64_t Old = static_cast<int64_t>(Value % Modulus), Current = static_cast<int64_t>(Modulus);
    int64_t OldFactor = 1, Factor = 0;
    while (Current != 0) {
        const int64_t Step = Old / Current;
        Old -= Step * Current;
        std::swap(Old, Current);
        OldFactor -= Step * Factor;
        std::swap(OldFactor, Factor);
    }
    return static_cast<uint64_t>((OldFactor % static_cast<int64_t>(Modulus) + static_cast<int64_t>(Modulus)) %
                                 static_cast<int64_t>(Modulus));
}

// A product of exactly ProductBits bits (25..86) of a numerator and the odd
// significand Factor whose bits below its top 24 are Tail; its top 24 bits,
// Top, are whatever makes it a multiple of Factor. False where no top of 24
// bits does.
struct TProductCase {
    int64_t Numerator;
    uint32_t Factor;
    uint32_t Top;
    int32_t TailBits;
};

bool BuildProduct(uint32_t Factor, int32_t ProductBits, uint64_t Tail, TProductCase& Case)
{
    const int32_t TailBits = ProductBits - 24;
    uint64_t Power = 1;
    for (int32_t Bit = 0; Bit < TailBits; ++Bit)
        Power = Power * 2 % Factor;
    const uint64_t Needed = (Factor - Tail % Factor) % Factor;
    uint64_t Top = Needed * InverseModulo(Power, Factor) % Factor;
    if (Top < (1u << 23))
        Top += Factor;
    if (Top >= (1u << 24))
        return false;
    const TWide Product{TailBits > 40 ? Top >> (64 - TailBits) : 0, Top << TailBits | Tail};
    TWide Numerator;
    if (!DivideExactly(Product, Factor, Numerator) || Numerator.High != 0 || Numerator.Low >> 63 != 0)
        return false;
    Case = {static_cast<int64_t>(Numerator.Low), Factor, static_cast<uint32_t>(Top), TailBits};
    return true;
}

// Where the 24 kept bits Top end up, by the bits below them (Tail): the
// round bit R (the highest of Tail), the bits down to the 64-bit position,
// and G guard bits below it.
struct TTailPattern {
    const char* What;
    int32_t ProductBits;
    uint64_t Tail;
    // Top for an even Top and Top + 1 for an odd one (a tie), or always the
    // one or the other.
    enum { TiesToEven, Down, Up } Rounds;
};

std::vector<TTailPattern> TailPatterns()
{
    std::vector<TTailPattern> Patterns;
    for (const int32_t ProductBits : {25, 40, 63, 64})
        Patterns.push_back({"a tie at 24 bits, exact in 64", ProductBits, uint64_t{1} << (ProductBits - 25),
                            TTailPattern::TiesToEven});
    for (const int32_t ProductBits : {65, 66, 70, 80, 86}) {
        const int32_t Guard = ProductBits - 64;
        const int32_t TailBits = ProductBits - 24;
        const uint64_t Round = uint64_t{1} << (TailBits - 1);
        const uint64_t Half = uint64_t{1} << (Guard - 1);
        // 64 bits: R, then 39 zeros or ones; the guard bits decide their last.
        const uint64_t Ones = Round - (uint64_t{1} << Guard);
        Patterns.push_back({"a tie at 24 bits, exact", ProductBits, Round, TTailPattern::TiesToEven});
        Patterns.push_back({"below a tie at 24 bits, rounded up onto it at 64", ProductBits, Ones | Half,
                            TTailPattern::TiesToEven});
        Patterns.push_back({"above a tie at 24 bits, rounded down onto it at 64", ProductBits,
                            Round | (Guard > 1 ? Half - 1 : Half), TTailPattern::TiesToEven});
        Patterns.push_back({"above a tie at 24 bits, rounded up further at 64", ProductBits,
                            Round | (uint64_t{1} << Guard) | Half, TTailPattern::Up});
        Patterns.push_back({"below a tie at 24 bits, rounded at 64 to just below it", ProductBits,
                            (Ones - (uint64_t{2} << Guard)) | Half, TTailPattern::Down});
    }
    return Patterns;
}

// Products built bit by bit, each with an even and an odd top, against the
// reference and against the value the two roundings give by hand: a single
// rounding of the exact product would differ on "below" and "above" a tie.
TEST(StoredSingle, StoredProductOnTheRoundingEdgesOfBothRoundings)
{
    constexpr int32_t FactorExponent = -53;
    for (const TTailPattern& Pattern : TailPatterns()) {
        bool Found[2] = {false, false};
        for (uint32_t Factor = 0x9E3779; Factor < (1u << 24) && !(Found[0] && Found[1]); Factor += 2 * 0x1D7) {
            TProductCase Case;
            if (!BuildProduct(Factor, Pattern.ProductBits, Pattern.Tail, Case) || Found[Case.Top & 1])
                continue;
            Found[Case.Top & 1] = true;
            const bool RoundsUp = Pattern.Rounds == TTailPattern::Up ||
                                  (Pattern.Rounds == TTailPattern::TiesToEven && (Case.Top & 1) != 0);
            const int32_t Expected = static_cast<int32_t>(Case.Top + RoundsUp);
            const TSingle Factor24{static_cast<int32_t>(Factor), FactorExponent};
            const uint32_t ExpectedBits = Bits({Expected, Case.TailBits + FactorExponent});
            for (const int64_t Sign : {1, -1}) {
                const uint32_t SignedBits = ExpectedBits | (Sign < 0 ? SignBit : 0);
                EXPECT_EQ(ReferenceProduct(Sign * Case.Numerator, Factor24), SignedBits)
                    << Pattern.What << ", " << Pattern.ProductBits << " bits, " << Sign * Case.Numerator << " * "
                    << Factor;
                EXPECT_EQ(Bits(StoredProduct(Sign * Case.Numerator, Factor24)), SignedBits)
                    << Pattern.What << ", " << Pattern.ProductBits << " bits, " << Sign * Case.Numerator << " * "
                    << Factor;
            }
        }
        EXPECT_TRUE(Found[0] && Found[1]) << Pattern.What << ", " << Pattern.ProductBits << " bits";
    }
}

// Rounding that carries out of every kept bit: at 24 bits alone, and at 64
// bits, where the product 2^72 - 1 or 2^86 - 2^14 of (2^24 - 1) and a
// numerator rounds to the power of two above it.
TEST(StoredSingle, StoredProductCarriesIntoTheNextPowerOfTwo)
{
    struct Case {
        int64_t Numerator;
        TSingle Factor;
        int32_t Power;  // of the result
    };
    const Case Cases[] = {
        {(int64_t{1} << 25) - 1, {1 << 23, -23}, 25},
        {-((int64_t{1} << 25) - 1), {1 << 23, -30}, 18},
        {INT64_MAX, {1 << 23, -23}, 63},
        // 2^48 + 2^24 + 1 and 2^86 / (2^24 - 1), rounded down.
        {281475010265089, {0xFFFFFF, -24}, 48},
        {4611686293305311232, {0xFFFFFF, -86}, 0},
        {-4611686293305311232, {0xFFFFFF, -80}, 6},
    };
    for (const Case& C : Cases) {
        const uint32_t Expected = ToExtended({1, C.Power}).ToSingleBits() | (C.Numerator < 0 ? SignBit : 0);
        EXPECT_EQ(ReferenceProduct(C.Numerator, C.Factor), Expected) << C.Numerator;
        EXPECT_EQ(Bits(StoredProduct(C.Numerator, C.Factor)), Expected) << C.Numerator;
    }
}

// Barycentric's weights: numerators of any length up to 63 bits and either
// sign, times reciprocals from 1 down to 2^-62.
TEST(StoredSingle, StoredProductOfRandomNumeratorsAndFactors)
{
    std::mt19937_64 Random(13);
    for (int Case = 0; Case < RandomCases; ++Case) {
        const int32_t Length = static_cast<int32_t>(Random() % 63) + 1;
        const int64_t Magnitude = static_cast<int64_t>(Random() >> (64 - Length));
        const int64_t Numerator = Random() % 2 != 0 ? -Magnitude : Magnitude;
        // A thin triangle's determinant can come out negative, and so its
        // reciprocal.
        const int32_t Significand = static_cast<int32_t>(Random() % 0x800000) | 0x800000;
        const TSingle Factor{Random() % 4 == 0 ? -Significand : Significand,
                             -23 - static_cast<int32_t>(Random() % 63)};
        ASSERT_EQ(Bits(StoredProduct(Numerator, Factor)), ReferenceProduct(Numerator, Factor))
            << Numerator << " * " << Factor.Significand << " * 2^" << Factor.Exponent;
    }
    EXPECT_EQ(Bits(StoredProduct(0, {0xABCDEF, -40})), 0u);
}

uint32_t ReferenceReciprocal(int64_t Value)
{
    return StoreSingle(TExtended::FromInt32(1) / TExtended::FromInt64(Value)).ToSingleBits();
}

// Barycentric's reciprocal determinants, of any integer up to 2^63 and
// either sign: powers of two, which are exact, their neighbours, whose
// quotients are all ones or carry, and random ones.
TEST(StoredSingle, StoredReciprocalOfEveryLength)
{
    std::vector<int64_t> Values{1, 2, 3, 5, 7, 255, 65025, 4228250625, INT64_MAX, INT64_MIN + 1};
    for (int32_t Power = 1; Power < 63; ++Power)
        for (const int64_t Step : {-2, -1, 0, 1, 2})
            Values.push_back((int64_t{1} << Power) + Step);
    std::mt19937_64 Random(17);
    for (int Case = 0; Case < RandomCases; ++Case)
        Values.push_back(static_cast<int64_t>(Random() >> (1 + Random() % 63)) | 1);
    for (const int64_t Value : Values) {
        if (Value == 0)
            continue;
        ASSERT_EQ(Bits(StoredReciprocal(Value)), ReferenceReciprocal(Value)) << Value;
        ASSERT_EQ(Bits(StoredReciprocal(-Value)), ReferenceReciprocal(-Value)) << -Value;
    }
}

}  // namespace
