// TExtended against the x87 itself, bit for bit: every operation on the
// deliberate edges (ties at the last bit, carries into the exponent, the
// ends of the exponent range, denormals, signed zeros, infinities, NaNs) and
// on millions of random operands.
#include "model/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/model/x87_control.h"

namespace {

using namespace Eckenrichter;

#if defined(__SANITIZE_ADDRESS__)
constexpr int RandomCases = 100'000;  // the instrumented build is many times slower
#else
constexpr int RandomCases = 2'000'000;
#endif

TExtended FromX87(long double Value)
{
    uint64_t Significand = 0;
    uint16_t SignExponent = 0;
    std::memcpy(&Significand, &Value, 8);
    std::memcpy(&SignExponent, reinterpret_cast<const char*>(&Value) + 8, 2);
    return TExtended::FromBits(SignExponent, Significand);
}

long double ToX87(TExtended Value)
{
    long double Result = 0;
    const uint64_t Significand = Value.Significand();
    const uint16_t SignExponent = Value.SignExponent();
    std::memcpy(&Result, &Significand, 8);
    std::memcpy(reinterpret_cast<char*>(&Result) + 8, &SignExponent, 2);
    return Result;
}

// Hides a value from the compiler, so that every operation below runs on
// the x87 at run time and none is folded at compile time.
long double Opaque(long double Value)
{
    __asm__ volatile("" : "+m"(Value));
    return Value;
}

int64_t X87Truncate(long double Value)
{
    int64_t Result;
    __asm__ volatile("fisttpll %0" : "=m"(Result) : "t"(Value) : "st");
    return Result;
}

uint32_t X87ToSingleBits(long double Value)
{
    const float Single = static_cast<float>(Opaque(Value));
    uint32_t Bits;
    std::memcpy(&Bits, &Single, 4);
    return Bits;
}

long double X87FromSingleBits(uint32_t Bits)
{
    float Single;
    std::memcpy(&Single, &Bits, 4);
    volatile float Loaded = Single;
    return Loaded;
}

std::string Hex(TExtended Value)
{
    std::ostringstream Text;
    Text << std::hex << std::setfill('0') << std::setw(4) << Value.SignExponent() << ':' << std::setw(16)
         << Value.Significand();
    return Text.str();
}

TExtended Make(bool Negative, uint16_t Field, uint64_t Significand)
{
    return TExtended::FromBits(static_cast<uint16_t>((Negative ? 0x8000 : 0) | Field), Significand);
}

constexpr uint64_t Top = uint64_t{1} << 63;
constexpr uint16_t Bias = 16383;

// Values chosen for their edges; each also with the other sign.
std::vector<TExtended> EdgeValues()
{
    const TExtended Positive[] = {
        Make(false, 0, 0),                               // zero
        Make(false, 0, 1),                               // smallest denormal
        Make(false, 0, Top - 1),                         // largest denormal
        Make(false, 0, Top >> 1),                        // a denormal with one bit
        Make(false, 1, Top),                             // smallest normal
        Make(false, 1, ~uint64_t{0}),
        Make(false, 2, Top | 1),
        Make(false, 0x7FFE, ~uint64_t{0}),               // largest normal
        Make(false, 0x7FFE, Top),
        Make(false, 0x7FFD, ~uint64_t{0}),
        Make(false, Bias, Top),                          // 1
        Make(false, Bias, Top | 1),                      // 1 + one unit in the last place
        Make(false, Bias, ~uint64_t{0}),                 // just below 2: a carry away from the exponent
        Make(false, Bias - 1, ~uint64_t{0}),
        Make(false, Bias - 64, Top),                     // half a unit of 1's last place: a tie
        Make(false, Bias - 64, Top | 1),                 // just above that tie
        Make(false, Bias - 65, ~uint64_t{0}),            // just below it
        Make(false, Bias - 63, Top),                     // one unit of 1's last place
        Make(false, Bias + 1, 0xC000000000000000),       // 3
        Make(false, Bias + 7, 0xFF00000000000000),       // 255
        Make(false, Bias + 62, ~uint64_t{0}),            // 2^63 - 1
        Make(false, Bias + 63, Top),                     // 2^63
        Make(false, Bias + 31, Top),                     // 2^31
        Make(false, Bias - 1, Top),                      // 0.5
        Make(false, Bias - 1, Top | 1),
        Make(false, Bias + 127, 0xFFFFFF0000000000),     // the largest float
        Make(false, Bias + 127, 0xFFFFFF8000000000),     // halfway from it to 2^128
        Make(false, Bias + 127, 0xFFFFFF7FFFFFFFFF),
        Make(false, Bias - 126, Top),                    // the smallest normal float
        Make(false, Bias - 127, 0xFFFFFF0000000000),     // in the float denormals: a tie
        Make(false, Bias - 149, Top),                    // the smallest float denormal
        Make(false, Bias - 150, Top),                    // half of it: a tie, to zero
        Make(false, Bias - 150, Top | 1),                // just above: to the smallest
        Make(false, Bias, 0x8000018000000000),           // 1 + 1.5 float units: a float tie to even
        Make(false, Bias, 0x8000008000000000),           // 1 + 0.5 float units: a float tie
        Make(false, 0x7FFF, Top),                        // infinity
        Make(false, 0x7FFF, 0xC000000000000000),         // quiet NaNs
        Make(false, 0x7FFF, 0xC000000000000123),
        Make(false, 0x7FFF, 0xFFFFFFFFFFFFFFFF),
        Make(false, 0x7FFF, 0x8000000000000001),         // signalling NaNs
        Make(false, 0x7FFF, 0xA000000000000123),
        Make(false, 0x7FFF, 0xBFFFFFFFFFFFFFFF),
    };
    std::vector<TExtended> Values;
    for (const TExtended Value : Positive) {
        Values.push_back(Value);
        Values.push_back(TExtended::FromBits(Value.SignExponent() ^ 0x8000, Value.Significand()));
    }
    return Values;
}

// Random valid encodings, mostly normal, with every kind mixed in; the
// second of a pair often lies within 70 binary places of the first, where
// addition rounds and cancels.
class TOperands {
public:
    explicit TOperands(uint32_t Seed) : FRandom(Seed) {}

    TExtended Any()
    {
        const bool Negative = Bit();
        switch (Pick(0, 15)) {
        case 0: return Make(Negative, 0, Bits() >> Pick(1, 63));                            // denormal
        case 1: return Make(Negative, static_cast<uint16_t>(Pick(1, 80)), Top | Bits());    // tiny
        case 2: return Make(Negative, static_cast<uint16_t>(Pick(0x7FFE - 80, 0x7FFE)), Top | Bits());  // huge
        case 3: return Make(Negative, 0x7FFF, Pick(0, 3) == 0 ? Top : Top | (Bits() >> 1) | 1);  // inf, NaN
        case 4: return Make(Negative, 0, 0);
        case 5: return TExtended::FromSingleBits(static_cast<uint32_t>(Bits()));          // a float
        case 6: return TExtended::FromInt32(static_cast<int32_t>(Bits()));
        case 7: return TExtended::FromInt64(static_cast<int64_t>(Bits()));
        case 8: return Make(Negative, static_cast<uint16_t>(Pick(Bias - 160, Bias + 130)), Top | (Bits() & Pattern()));
        default: return Make(Negative, static_cast<uint16_t>(Pick(1, 0x7FFE)), Top | Bits());
        }
    }

    TExtended Near(TExtended Other)
    {
        const int32_t Field = Other.SignExponent() & 0x7FFF;
        if (Pick(0, 3) == 0 || Field == 0 || Field == 0x7FFF)
            return Any();
        const int32_t Shifted = std::clamp(Field + Pick(-70, 70), 1, 0x7FFE);
        // Often the same significand bits, for exact cancellation and ties.
        const uint64_t Significand = Pick(0, 2) == 0 ? Other.Significand() ^ (Bits() >> Pick(40, 63)) : Top | Bits();
        return Make(Bit(), static_cast<uint16_t>(Shifted), Significand | Top);
    }

    // Values around the 64-bit integers' range and its fractions.
    TExtended Integral()
    {
        return Make(Bit(), static_cast<uint16_t>(Bias + Pick(-3, 66)), Top | (Bits() & Pattern()));
    }

    uint64_t Bits() { return FRandom(); }
    bool Bit() { return (FRandom() & 1) != 0; }

private:
    int32_t Pick(int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(FRandom); }
    // Runs of ones and zeros, where carries and ties happen.
    uint64_t Pattern() { return ~uint64_t{0} << Pick(0, 63) >> Pick(0, 63); }

    std::mt19937_64 FRandom;
};

// Counts the differing results and shows the first few.
class TDifferences {
public:
    template <class TDescribe>
    void Check(bool Same, TDescribe&& Describe)
    {
        ++FChecked;
        if (Same)
            return;
        if (++FCount <= 5)
            ADD_FAILURE() << Describe();
    }
    ~TDifferences() { EXPECT_EQ(FCount, 0) << "of " << FChecked << " results differ from the x87's"; }

private:
    int64_t FCount = 0;
    int64_t FChecked = 0;
};

struct TBinaryOperation {
    const char* Name;
    TExtended (*Portable)(TExtended, TExtended);
    long double (*X87)(long double, long double);
};

const TBinaryOperation Arithmetic[] = {
    {"+", [](TExtended A, TExtended B) { return A + B; }, [](long double A, long double B) { return Opaque(A) + Opaque(B); }},
    {"-", [](TExtended A, TExtended B) { return A - B; }, [](long double A, long double B) { return Opaque(A) - Opaque(B); }},
    {"*", [](TExtended A, TExtended B) { return A * B; }, [](long double A, long double B) { return Opaque(A) * Opaque(B); }},
    {"/", [](TExtended A, TExtended B) { return A / B; }, [](long double A, long double B) { return Opaque(A) / Opaque(B); }},
};

void CheckArithmetic(TDifferences& Differences, const TBinaryOperation& Operation, TExtended A, TExtended B)
{
    const TExtended Portable = Operation.Portable(A, B);
    const TExtended X87 = FromX87(Operation.X87(ToX87(A), ToX87(B)));
    Differences.Check(Portable.SignExponent() == X87.SignExponent() && Portable.Significand() == X87.Significand(),
                      [&] {
                          return Hex(A) + ' ' + Operation.Name + ' ' + Hex(B) + ": " + Hex(Portable) + ", x87 " +
                                 Hex(X87);
                      });
}

class ExtendedDifferential : public ::testing::Test {
protected:
    // 64-bit precision, nearest, every exception masked; the flags raised on
    // the way are cleared when the test ends.
    TExtendedPrecisionScope FPrecision;
};

TEST_F(ExtendedDifferential, ArithmeticOnTheEdges)
{
    const std::vector<TExtended> Edges = EdgeValues();
    for (const TBinaryOperation& Operation : Arithmetic) {
        TDifferences Differences;
        for (const TExtended A : Edges)
            for (const TExtended B : Edges)
                CheckArithmetic(Differences, Operation, A, B);
    }
}

TEST_F(ExtendedDifferential, ArithmeticOnRandomOperands)
{
    for (const TBinaryOperation& Operation : Arithmetic) {
        TOperands Operands(20261216);
        TDifferences Differences;
        for (int Case = 0; Case < RandomCases; ++Case) {
            const TExtended A = Operands.Any();
            CheckArithmetic(Differences, Operation, A, Operands.Near(A));
        }
    }
}

// Division runs a long division in 32-bit digits, each estimated by one in
// 16-bit digits. Its rare paths come from significands that agree in their
// upper 32 or 16 bits, or whose upper digit is at the least a normalised
// digit can be, where a first estimate overflows or is two too large.
TEST_F(ExtendedDifferential, DivisionOnTheEdgesOfItsDigits)
{
    const uint64_t Uppers[] = {0x80000000, 0x80000001, 0x8000FFFF, 0x80010000, 0xC0000000,
                               0xFFFF0000, 0xFFFF8000, 0xFFFFFFFF, 0x87654321};
    const uint64_t Lowers[] = {0, 1, 0x0000FFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF0000, 0xFFFFFFFE, 0xFFFFFFFF};
    std::vector<uint64_t> Significands;
    for (const uint64_t Upper : Uppers)
        for (const uint64_t Lower : Lowers)
            Significands.push_back(Upper << 32 | Lower);
    TOperands Operands(16);
    TDifferences Differences;
    const TBinaryOperation& Divide = Arithmetic[3];
    for (const uint64_t A : Significands) {
        for (const uint64_t B : Significands) {
            CheckArithmetic(Differences, Divide, Make(false, Bias, A), Make(false, Bias, B));
            // The same upper halves with any lower ones.
            const uint64_t RandomLow = Operands.Bits() & 0xFFFFFFFF;
            CheckArithmetic(Differences, Divide, Make(false, Bias, (A & ~uint64_t{0xFFFFFFFF}) | RandomLow),
                            Make(false, Bias + 3, B));
        }
    }
}

TEST_F(ExtendedDifferential, Comparison)
{
    const std::vector<TExtended> Edges = EdgeValues();
    TDifferences Differences;
    auto Check = [&](TExtended A, TExtended B) {
        const bool X87 = Opaque(ToX87(A)) >= Opaque(ToX87(B));
        Differences.Check((A >= B) == X87, [&] { return Hex(A) + " >= " + Hex(B) + " should be " + (X87 ? "true" : "false"); });
    };
    for (const TExtended A : Edges)
        for (const TExtended B : Edges)
            Check(A, B);
    TOperands Operands(7);
    for (int Case = 0; Case < RandomCases; ++Case) {
        const TExtended A = Operands.Any();
        Check(A, Operands.Bit() ? A : Operands.Near(A));
    }
}

bool SameBits(TExtended A, TExtended B)
{
    return A.SignExponent() == B.SignExponent() && A.Significand() == B.Significand();
}

TEST_F(ExtendedDifferential, LoadingIntegers)
{
    std::vector<int64_t> Integers = {0, 1, -1, 255, -255, INT32_MAX, INT32_MIN, INT32_MIN + 1, INT64_MAX, INT64_MIN,
                                     INT64_MIN + 1, int64_t{1} << 62, (int64_t{1} << 53) + 1};
    TOperands Operands(11);
    for (int Case = 0; Case < RandomCases; ++Case)
        Integers.push_back(static_cast<int64_t>(Operands.Bits() >> (Operands.Bits() % 64)) * (Operands.Bit() ? 1 : -1));
    TDifferences Differences;
    for (const int64_t Integer : Integers) {
        volatile int64_t Wide = Integer;
        volatile uint64_t Unsigned = static_cast<uint64_t>(Integer);
        volatile int32_t Narrow = static_cast<int32_t>(Integer);
        const TExtended X87Wide = FromX87(static_cast<long double>(Wide));
        const TExtended X87Unsigned = FromX87(static_cast<long double>(Unsigned));
        const TExtended X87Narrow = FromX87(static_cast<long double>(Narrow));
        Differences.Check(SameBits(TExtended::FromInt64(Integer), X87Wide),
                          [&] { return "64-bit " + std::to_string(Integer) + ": x87 " + Hex(X87Wide); });
        Differences.Check(SameBits(TExtended::FromUInt64(Unsigned), X87Unsigned), [&] {
            return "unsigned 64-bit " + std::to_string(static_cast<uint64_t>(Integer)) + ": x87 " + Hex(X87Unsigned);
        });
        Differences.Check(SameBits(TExtended::FromInt32(static_cast<int32_t>(Integer)), X87Narrow),
                          [&] { return "32-bit " + std::to_string(static_cast<int32_t>(Integer)) + ": x87 " + Hex(X87Narrow); });
    }
}

TEST_F(ExtendedDifferential, LoadingFloats)
{
    // Zeros, denormals, the ends of the normals, infinities, quiet and
    // signalling NaNs, each with both signs; then random bit patterns.
    std::vector<uint32_t> Patterns;
    for (const uint32_t Bits : {0x00000000u, 0x00000001u, 0x00000002u, 0x00400000u, 0x007FFFFFu, 0x00800000u,
                                0x3F800000u, 0x3F800001u, 0x7F7FFFFFu, 0x7F800000u, 0x7F800001u, 0x7FBFFFFFu,
                                0x7FC00000u, 0x7FC00001u, 0x7FFFFFFFu}) {
        Patterns.push_back(Bits);
        Patterns.push_back(Bits | 0x80000000u);
    }
    TOperands Operands(13);
    for (int Case = 0; Case < RandomCases; ++Case)
        Patterns.push_back(static_cast<uint32_t>(Operands.Bits()));
    TDifferences Differences;
    for (const uint32_t Bits : Patterns) {
        const TExtended X87 = FromX87(X87FromSingleBits(Bits));
        Differences.Check(SameBits(TExtended::FromSingleBits(Bits), X87), [&] {
            std::ostringstream Text;
            Text << "float " << std::hex << Bits << ": " << Hex(TExtended::FromSingleBits(Bits)) << ", x87 " << Hex(X87);
            return Text.str();
        });
    }
}

TEST_F(ExtendedDifferential, RoundingToFloat)
{
    std::vector<TExtended> Values = EdgeValues();
    TOperands Operands(17);
    for (int Case = 0; Case < RandomCases; ++Case) {
        // Half of them within the floats' exponents, denormals included.
        const TExtended Any = Operands.Any();
        Values.push_back(Operands.Bit() ? Any : TExtended::FromBits((Any.SignExponent() & 0x8000) | static_cast<uint16_t>(Bias - 152 + Operands.Bits() % 282), Any.Significand() | Top));
    }
    TDifferences Differences;
    for (const TExtended Value : Values) {
        const uint32_t X87 = X87ToSingleBits(ToX87(Value));
        Differences.Check(Value.ToSingleBits() == X87, [&] {
            std::ostringstream Text;
            Text << Hex(Value) << " to float: " << std::hex << Value.ToSingleBits() << ", x87 " << X87;
            return Text.str();
        });
        const TExtended X87Stored = FromX87(X87FromSingleBits(X87));
        Differences.Check(SameBits(StoreSingle(Value), X87Stored), [&] {
            return Hex(Value) + " stored as a float: " + Hex(StoreSingle(Value)) + ", x87 " + Hex(X87Stored);
        });
    }
}

TEST_F(ExtendedDifferential, Truncation)
{
    std::vector<TExtended> Values = EdgeValues();
    TOperands Operands(19);
    for (int Case = 0; Case < RandomCases; ++Case)
        Values.push_back(Operands.Bit() ? Operands.Integral() : Operands.Any());
    TDifferences Differences;
    for (const TExtended Value : Values) {
        const int64_t X87 = X87Truncate(ToX87(Value));
        Differences.Check(Value.TruncateToInt64() == X87 && TruncateToInt32(Value) == static_cast<int32_t>(X87), [&] {
            return Hex(Value) + " truncated: " + std::to_string(Value.TruncateToInt64()) + ", x87 " +
                   std::to_string(X87);
        });
    }
}

}  // namespace
