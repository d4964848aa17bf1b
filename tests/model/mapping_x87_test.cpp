// The mapping beside the x87: the same formulas over long double give the
// same tables for any corners, and the mapping neither depends on nor
// disturbs the caller's floating-point state (x87 and SSE).
#include "model/mapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "tests/model/x87_control.h"
#include "tests/model/x87_extended.h"

namespace {

using namespace Eckenrichter;

constexpr TCorners Skewed{{{20, 30}, {230, 10}, {240, 250}, {5, 200}}};

#if defined(__SANITIZE_ADDRESS__)
constexpr int RandomCornerSets = 3;  // the instrumented build is many times slower
#else
constexpr int RandomCornerSets = 24;
#endif

std::vector<TPoint> FullTable(TMappingMethod Method, const TCorners& Source, const TCorners& Target)
{
    TCalibration State;
    InitCalibration(State);
    State.FSourceCorners = Source;
    State.FTargetCorners = Target;
    std::vector<TPoint> Table;
    for (int U = 0; U <= 255; ++U) {
        for (int V = 0; V <= 255; ++V) {
            State.FSourcePoint = {static_cast<uint8_t>(U), static_cast<uint8_t>(V)};
            MapByMethodIndex(State, Method);
            Table.push_back(State.FCorrectedPoint);
        }
    }
    return Table;
}

std::vector<TPoint> FullTable(TMappingMethod Method, const TCorners& Target)
{
    return FullTable(Method, SourceSquareCorners, Target);
}

// The same formulas on the x87, under extended precision.
std::vector<TPoint> X87Table(TMappingMethod Method, const TCorners& Source, const TCorners& Target)
{
    const TExtendedPrecisionScope Precision;
    std::vector<TPoint> Table;
    for (int U = 0; U <= 255; ++U) {
        for (int V = 0; V <= 255; ++V) {
            Table.push_back(Method == MethodBilinear
                                ? BilinearPoint<TX87Extended>(Target.data(), U, V, ByteFull, RoundTowardZero)
                                : BarycentricPoint<TX87Extended>(Source.data(), Target.data(), U, V,
                                                                 RoundTowardZero));
        }
    }
    return Table;
}

// Where two tables first differ, for the failure message.
std::string FirstDifference(const std::vector<TPoint>& Portable, const std::vector<TPoint>& X87)
{
    for (size_t Index = 0; Index < Portable.size(); ++Index) {
        if (!(Portable[Index] == X87[Index]))
            return "at (" + std::to_string(Index / 256) + ", " + std::to_string(Index % 256) + "): " +
                   std::to_string(Portable[Index].X) + "," + std::to_string(Portable[Index].Y) + " against the x87's " +
                   std::to_string(X87[Index].X) + "," + std::to_string(X87[Index].Y);
    }
    return "none";
}

class TCornerSets {
public:
    explicit TCornerSets(uint32_t Seed) : FRandom(Seed) {}

    // Anywhere in the 32-bit range, near the view, or near its ends.
    TCorners Target()
    {
        const int Kind = Pick(0, 2);
        TCorners Corners{};
        for (TPoint& Corner : Corners)
            Corner = {Coordinate(Kind), Coordinate(Kind)};
        return Corners;
    }

    // Squares and skewed quadrilaterals of other sizes, and degenerate ones
    // (a point, a line), where the weights become infinite or NaN.
    TCorners Source()
    {
        switch (Pick(0, 3)) {
        case 0: {
            const TPoint P{Pick(-1000, 1000), Pick(-1000, 1000)};
            return {P, P, P, P};
        }
        case 1: {
            const int32_t Step = Pick(1, 300);
            return {TPoint{0, 0}, TPoint{Step, Step}, TPoint{2 * Step, 2 * Step}, TPoint{3 * Step, 3 * Step}};
        }
        default: {
            TCorners Corners{};
            for (TPoint& Corner : Corners)
                Corner = {Pick(-100000, 100000), Pick(-100000, 100000)};
            return Corners;
        }
        }
    }

private:
    int32_t Coordinate(int Kind)
    {
        switch (Kind) {
        case 0: return Pick(INT32_MIN, INT32_MAX);
        case 1: return Pick(-300, 600);
        default: return Pick(0, 1) ? INT32_MIN + Pick(0, 1000) : INT32_MAX - Pick(0, 1000);
        }
    }

    int32_t Pick(int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(FRandom); }

    std::mt19937 FRandom;
};

TEST(MappingOnX87, PortableTablesEqualTheX87TablesForAnyTargetCorners)
{
    TCornerSets Sets(20261217);
    for (int Set = 0; Set < RandomCornerSets; ++Set) {
        const TCorners Target = Sets.Target();
        for (const TMappingMethod Method : {MethodBilinear, MethodBarycentric}) {
            const std::vector<TPoint> Portable = FullTable(Method, Target);
            const std::vector<TPoint> X87 = X87Table(Method, SourceSquareCorners, Target);
            EXPECT_TRUE(Portable == X87) << "method " << Method << ", set " << Set << ", first difference "
                                         << FirstDifference(Portable, X87);
        }
    }
}

// The mapping reads the source corners; other squares and degenerate ones
// take it through infinite and NaN weights and the integer indefinite.
TEST(MappingOnX87, PortableTablesEqualTheX87TablesForOtherSourceCorners)
{
    TCornerSets Sets(5);
    for (int Set = 0; Set < RandomCornerSets; ++Set) {
        const TCorners Source = Sets.Source();
        const TCorners Target = Sets.Target();
        const std::vector<TPoint> Portable = FullTable(MethodBarycentric, Source, Target);
        const std::vector<TPoint> X87 = X87Table(MethodBarycentric, Source, Target);
        EXPECT_TRUE(Portable == X87) << "set " << Set << ", first difference " << FirstDifference(Portable, X87);
    }
}

// Another component of the process may lower the x87 precision or change
// its rounding; the results must not move, and the caller's setting stays.
TEST(MappingOnX87, ResultsDoNotDependOnTheCallersX87Setting)
{
    const uint16_t Original = ReadX87ControlWord();
    const uint16_t Lowered[] = {
        static_cast<uint16_t>((X87ExtendedNearest & ~X87PrecisionMask) | X87Precision53),
        static_cast<uint16_t>((X87ExtendedNearest & ~X87PrecisionMask) | X87Precision24),
        static_cast<uint16_t>(X87ExtendedNearest | X87RoundingMask),  // truncating
    };
    for (const TMappingMethod Method : {MethodBilinear, MethodBarycentric}) {
        for (const TCorners& Corners : {InitialTargetCorners, Skewed}) {
            WriteX87ControlWord(X87ExtendedNearest);
            const std::vector<TPoint> Reference = FullTable(Method, Corners);
            for (const uint16_t Word : Lowered) {
                WriteX87ControlWord(Word);
                const std::vector<TPoint> Table = FullTable(Method, Corners);
                const uint16_t After = ReadX87ControlWord();
                WriteX87ControlWord(Original);
                EXPECT_EQ(After, Word);
                EXPECT_TRUE(Table == Reference) << "method " << Method << ", control word " << std::hex << Word;
            }
        }
    }
}

// Guards the test above: under a lowered precision the same formulas on the
// x87 do give other results, so the comparison can fail.
TEST(MappingOnX87, LoweredPrecisionWouldChangeTheFormulas)
{
    const uint16_t Original = ReadX87ControlWord();
    auto Corrected = [](uint16_t Word) {
        WriteX87ControlWord(Word);
        volatile long double Numerator = 127;
        const long double Product = Numerator / 255 * 132 + 64;
        return static_cast<float>(Product - 129);
    };
    const float Extended = Corrected(X87ExtendedNearest);
    const float Single = Corrected((X87ExtendedNearest & ~X87PrecisionMask) | X87Precision24);
    WriteX87ControlWord(Original);
    EXPECT_NE(Extended, Single);
}

// What a caller that unmasked x87 exceptions sees right after one mapping:
// its control word and every exception flag, read without waiting, so that
// a pending exception shows here instead of faulting.
struct TX87StateAfter {
    uint16_t ControlWord;
    uint16_t StatusWord;
};

TX87StateAfter MapUnderUnmaskedExceptions(TMappingMethod Method, uint16_t CallerWord)
{
    const uint16_t Original = ReadX87ControlWord();
    TCalibration State;
    InitCalibration(State);
    State.FTargetCorners = Skewed;
    State.FSourcePoint = {12, 85};  // inexact all the way
    ClearX87Exceptions();
    WriteX87ControlWord(CallerWord);
    MapByMethodIndex(State, Method);
    const TX87StateAfter After{ReadX87ControlWord(), ReadX87StatusWord()};
    ClearX87Exceptions();
    WriteX87ControlWord(Original);
    return After;
}

TEST(MappingOnX87, LeavesTheCallersX87StateUntouched)
{
    const uint16_t CallerWords[] = {
        static_cast<uint16_t>(X87ExtendedNearest & ~X87PrecisionException),
        static_cast<uint16_t>(X87ExtendedNearest & ~X87ExceptionBits),
        static_cast<uint16_t>((X87ExtendedNearest & ~X87ExceptionBits & ~X87PrecisionMask) | X87Precision24),
    };
    for (const TMappingMethod Method : {MethodBilinear, MethodBarycentric}) {
        for (const uint16_t Word : CallerWords) {
            const TX87StateAfter After = MapUnderUnmaskedExceptions(Method, Word);
            EXPECT_EQ(After.ControlWord, Word) << "method " << Method;
            EXPECT_EQ(After.StatusWord & (X87ExceptionBits | X87ErrorSummary), 0)
                << "method " << Method << ", control word " << std::hex << Word << ", status word " << After.StatusWord;
        }
    }
}

// The guard of the x87 path gives the caller back its control word and its
// own exception flags: a flag raised inside is not left pending under a
// caller that unmasked it, and a flag the caller had (masked) stays.
TEST(MappingOnX87, ThePrecisionScopeLeavesNoExceptionOfItsOwnPending)
{
    struct Case {
        uint16_t CallerWord;
        bool CallerHadInexact;
    };
    const Case Cases[] = {
        {static_cast<uint16_t>(X87ExtendedNearest & ~X87PrecisionException), false},
        {static_cast<uint16_t>(X87ExtendedNearest & ~X87ExceptionBits), false},
        {X87ExtendedNearest, true},
    };
    const uint16_t Original = ReadX87ControlWord();
    for (const Case& C : Cases) {
        ClearX87Exceptions();
        volatile long double Value = 1;
        if (C.CallerHadInexact)
            Value = Value / 3;
        WriteX87ControlWord(C.CallerWord);
        uint16_t StatusInside = 0;
        {
            const TExtendedPrecisionScope Precision;
            Value = Value / 7;
            StatusInside = ReadX87StatusWord();
        }
        const uint16_t StatusAfter = ReadX87StatusWord();
        const uint16_t WordAfter = ReadX87ControlWord();
        ClearX87Exceptions();
        WriteX87ControlWord(Original);
        EXPECT_NE(StatusInside & X87PrecisionException, 0) << "the division inside must raise the flag";
        EXPECT_EQ(WordAfter, C.CallerWord);
        EXPECT_EQ(StatusAfter & (X87ExceptionBits | X87ErrorSummary), C.CallerHadInexact ? X87PrecisionException : 0)
            << "caller's control word " << std::hex << C.CallerWord << ", status word after " << StatusAfter;
    }
}

// The SSE unit's rounding mode must not reach the stored floats either: with
// a source square of side 70,001 the dot products need more than a float's
// 24 bits, and their rounding decides some points.
uint32_t ReadMxcsr()
{
    uint32_t Word;
    __asm__ volatile("stmxcsr %0" : "=m"(Word) : : "memory");
    return Word;
}

void WriteMxcsr(uint32_t Word)
{
    __asm__ volatile("ldmxcsr %0" : : "m"(Word) : "memory");
}

TEST(MappingOnX87, ResultsDoNotDependOnTheCallersSseRounding)
{
    constexpr uint32_t RoundingMask = 0x6000;
    const TCorners Large{{{0, 0}, {70001, 3}, {70003, 70007}, {5, 70011}}};
    const TCorners Target{{{-2000000000, 7}, {2100000000, -5}, {1900000000, 2000000000}, {-3, 1999999999}}};
    const uint32_t Original = ReadMxcsr();
    const std::vector<TPoint> Reference = FullTable(MethodBarycentric, Large, Target);
    EXPECT_TRUE(Reference == X87Table(MethodBarycentric, Large, Target));
    for (const uint32_t Rounding : {0x2000u, 0x4000u, 0x6000u}) {
        WriteMxcsr((Original & ~RoundingMask) | Rounding);
        const std::vector<TPoint> Table = FullTable(MethodBarycentric, Large, Target);
        WriteMxcsr(Original);
        EXPECT_TRUE(Table == Reference) << "rounding " << std::hex << Rounding << ", first difference "
                                        << FirstDifference(Table, Reference);
    }
}

}  // namespace
