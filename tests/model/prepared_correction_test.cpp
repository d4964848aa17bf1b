// The prepared correction against the reference it replaces: for every
// usable setup and every raw point the bits of the formulas on TExtended at
// the point clamped into the raw square; for a faulty setup, or a correction
// never prepared, the faulty result everywhere.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/eckenrichter_c.h"
#include "model/portable_mapping.h"
#include "tests/model/random_setups.h"

namespace {

using namespace Eckenrichter;

// Random calibrations of each method, each compared with both roundings, and
// random byte squares for the calls of version 1 besides the fixed ones.
#if defined(__SANITIZE_ADDRESS__)
constexpr int FullTableCalibrations = 2;  // the instrumented build is many times slower
constexpr int SampledCalibrations = 2;
constexpr int RandomPointsPerSample = 500;
constexpr int VersionOneCalibrations = 0;
constexpr int PerspectiveCalibrations = 3;
#else
constexpr int FullTableCalibrations = 6;
constexpr int SampledCalibrations = 7;
constexpr int RandomPointsPerSample = 3600;
constexpr int VersionOneCalibrations = 1;
// Of each size class, full tables and larger squares: perspective's kinds
// of targets are more.
constexpr int PerspectiveCalibrations = 12;
// Besides their whole rows and columns, the samples hold this many random
// points per run.
static_assert(SampledCalibrations * 2 * 2 * RandomPointsPerSample >= 100'000);
#endif

// Up to this raw size every point is compared.
constexpr int32_t FullTableLimit = 512;

const TPoint RawSquare[CornerCount] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
const TPoint Skewed[CornerCount] = {{20, 30}, {230, 10}, {240, 250}, {5, 200}};
const TPoint Measured[CornerCount] = {{23, 18}, {232, 21}, {236, 238}, {19, 233}};
const TPoint Screen[CornerCount] = {{40, 24}, {759, 24}, {759, 455}, {40, 455}};

TEckenrichterSetup MakeSetup(int32_t Method, int32_t Rounding, int32_t RawSize, const TPoint* Source,
                             const TPoint* Target)
{
    TEckenrichterSetup Setup{Method, Rounding, RawSize, {}, {}};
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Setup.SourceCorners[Corner] = Source[Corner];
        Setup.TargetCorners[Corner] = Target[Corner];
    }
    return Setup;
}

TEckenrichterCorrection Prepared(const TEckenrichterSetup& Setup)
{
    TEckenrichterCorrection Correction;
    const TEckenrichterSourceCheck Check = EckenrichterPrepare(&Setup, &Correction);
    EXPECT_EQ(Check.Fault, ECKENRICHTER_USABLE) << Describe(Setup);
    EXPECT_EQ(Check.Corner, ECKENRICHTER_NO_CORNER) << Describe(Setup);
    return Correction;
}

TPoint Corrected(const TEckenrichterSetup& Setup, int32_t U, int32_t V)
{
    const TEckenrichterCorrection Correction = Prepared(Setup);
    return EckenrichterCorrect(&Correction, U, V);
}

std::vector<TPoint> FullTable(int32_t RawSize)
{
    std::vector<TPoint> Points;
    Points.reserve(static_cast<size_t>(RawSize) * static_cast<size_t>(RawSize));
    for (int32_t U = 0; U < RawSize; ++U) {
        for (int32_t V = 0; V < RawSize; ++V)
            Points.push_back({U, V});
    }
    return Points;
}

// Compares the setup with both roundings at every point; a difference fails
// the test with the setup, the first point that differs and both results.
// Returns the number of comparisons.
size_t CompareWithReference(TEckenrichterSetup Setup, const std::vector<TPoint>& Points)
{
    for (const int32_t Rounding : {ECKENRICHTER_TRUNCATE, ECKENRICHTER_NEAREST}) {
        Setup.Rounding = Rounding;
        ExpectFormulasAt<TExtended>(Setup, Points, "the reference");
    }
    return 2 * Points.size();
}

TEST(PreparedCorrection, EveryPointOfRawSquaresUpTo512EqualsTheReference)
{
    TRandomSetups Setups(20261217);
    size_t Compared = 0;
    for (int Calibration = 0; Calibration < FullTableCalibrations; ++Calibration) {
        for (const int32_t Method : {ECKENRICHTER_BILINEAR, ECKENRICHTER_BARYCENTRIC}) {
            const TEckenrichterSetup Setup = Setups.Setup(Method, ECKENRICHTER_RAW_SIZE_MIN, FullTableLimit);
            Compared += CompareWithReference(Setup, FullTable(Setup.RawSize));
        }
    }
    RecordProperty("ComparedPoints", std::to_string(Compared));
}

TEST(PreparedCorrection, CornersEdgesRowsColumnsAndRandomPointsOfLargerSquaresEqualTheReference)
{
    TRandomSetups Setups(7);
    size_t Compared = 0;
    for (int Calibration = 0; Calibration < SampledCalibrations; ++Calibration) {
        for (const int32_t Method : {ECKENRICHTER_BILINEAR, ECKENRICHTER_BARYCENTRIC}) {
            const TEckenrichterSetup Setup = Setups.Setup(Method, FullTableLimit + 1, ECKENRICHTER_RAW_SIZE_MAX);
            Compared += CompareWithReference(Setup, Setups.SampledPoints(Setup.RawSize, RandomPointsPerSample));
        }
    }
    RecordProperty("ComparedPoints", std::to_string(Compared));
}

// The perspective method against its exact map in wide integers, the
// reference its fixed point must reproduce, with both roundings: random
// calibrations of every kind of target corners it takes, affine images of
// the source corners among them, whose results fall on integers and halves,
// and nudged ones, whose results fall just beside them. Up to a raw size of
// 512 every point; above, the corners, an edge, a row or column, random
// points, and readings beyond each side of the raw square, which are
// clamped.
TEST(PreparedCorrection, PerspectiveEqualsItsWideIntegerReference)
{
    TRandomSetups Setups(31);
    size_t Compared = 0;
    for (int Calibration = 0; Calibration < PerspectiveCalibrations; ++Calibration) {
        const TEckenrichterSetup Small =
            Setups.Setup(ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_RAW_SIZE_MIN, FullTableLimit);
        Compared += CompareWithReference(Small, FullTable(Small.RawSize));
        const TEckenrichterSetup Large =
            Setups.Setup(ECKENRICHTER_PERSPECTIVE, FullTableLimit + 1, ECKENRICHTER_RAW_SIZE_MAX);
        std::vector<TPoint> Points = Setups.SampledPoints(Large.RawSize, RandomPointsPerSample);
        const int32_t Last = Large.RawSize - 1;
        for (const TPoint Beyond : {TPoint{-1, Last / 2}, {Last + 1, Last / 3}, {Last / 5, -9}, {7, Last + 2},
                                    {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}})
            Points.push_back(Beyond);
        Compared += CompareWithReference(Large, Points);
    }
    RecordProperty("ComparedPoints", std::to_string(Compared));
}

// Perspective where its fixed point reaches its limits: the largest raw
// square and the widest targets, where quotients come near 2^30 and beyond;
// a thin quadrilateral of readings, beyond which the map's divisor passes
// through 0 inside the raw square; and the square onto itself, where every
// result is a whole number.
TEST(PreparedCorrection, PerspectiveAtTheLimitsOfItsFixedPointEqualsItsWideIntegerReference)
{
    constexpr int32_t Limit = 1 << 24;
    const TPoint Largest[CornerCount] = {{0, 0}, {32767, 0}, {32767, 32767}, {0, 32767}};
    const TPoint Thin[CornerCount] = {{16000, 16000}, {16010, 16001}, {16011, 16004}, {16001, 16003}};
    const TPoint Targets[][CornerCount] = {
        {{-Limit, -Limit}, {Limit, -Limit}, {Limit, Limit}, {-Limit, Limit}},
        {{Limit, -Limit}, {-Limit, -Limit + 1}, {-Limit, Limit}, {Limit - 7, Limit}},
        {{0, 0}, {32767, 0}, {32767, 32767}, {0, 32767}},
        {{0, 0}, {799, 0}, {799, 479}, {0, 479}},
        {{40, 24}, {759, 30}, {700, 455}, {52, 440}},
    };
    std::vector<TPoint> Points = TRandomSetups(17).RandomPoints(ECKENRICHTER_RAW_SIZE_MAX, 2000);
    // Along the diagonal and an edge, where the thin quadrilateral's map
    // meets its infinity.
    for (int32_t Along = 0; Along < ECKENRICHTER_RAW_SIZE_MAX; Along += 61) {
        Points.push_back({Along, Along});
        Points.push_back({Along, 16002});
    }
    for (const auto& Target : Targets)
        for (const TPoint* Source : {Largest, Thin})
            CompareWithReference(
                MakeSetup(ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_TRUNCATE, ECKENRICHTER_RAW_SIZE_MAX, Source, Target),
                Points);
}

// The largest raw square, where dot products of source vectors come within
// 2^17 of the 32-bit range and the products of stored floats within 2^62,
// with every kind of target corners at its ends.
TEST(PreparedCorrection, TheLargestRawSquareEqualsTheReference)
{
    const TPoint Largest[CornerCount] = {{0, 0}, {32767, 0}, {32767, 32767}, {0, 32767}};
    const TPoint Diamond[CornerCount] = {{0, 16383}, {16383, 0}, {32767, 16383}, {16383, 32767}};
    const TPoint Targets[][CornerCount] = {
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}},
        {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}},
        {{0, 0}, {32767, 0}, {32767, 32767}, {0, 32767}},
        {{0, 0}, {799, 0}, {799, 479}, {0, 479}},
    };
    const std::vector<TPoint> Points = TRandomSetups(3).RandomPoints(ECKENRICHTER_RAW_SIZE_MAX, 2000);
    for (const auto& Target : Targets) {
        CompareWithReference(MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, ECKENRICHTER_RAW_SIZE_MAX,
                                       Largest, Target),
                             Points);
        for (const TPoint* Source : {Largest, Diamond})
            CompareWithReference(MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE,
                                           ECKENRICHTER_RAW_SIZE_MAX, Source, Target),
                                 Points);
    }
}

// Points whose formula, evaluated exactly on the stored floats, lies within
// 2^-33 of where the result changes, on one side, and the reference's
// rounding to 64 bits on the way carries it to the other: the fixed-point sum
// cannot tell them from their neighbours, only the reference can. The target
// corners at the ends of the range make those roundings as coarse as they
// get; every Y is 0.
TEST(PreparedCorrection, WhereTheReferencesOwnRoundingCrossesABoundaryTheReferenceDecides)
{
    struct Case {
        int32_t Method;
        int32_t Rounding;
        int32_t RawSize;
        TPoint Point;
        int32_t LO;    // the X of LO, and of every other corner but
        int32_t Far;   // the X of RO and RU (bilinear) or of RU (barycentric)
        const char* Exact;
        int32_t Reference;
    };
    constexpr int32_t Bi = ECKENRICHTER_BILINEAR;
    constexpr int32_t Ba = ECKENRICHTER_BARYCENTRIC;
    constexpr int32_t Tr = ECKENRICHTER_TRUNCATE;
    constexpr int32_t Ne = ECKENRICHTER_NEAREST;
    const Case Cases[] = {
        {Bi, Tr, 9210, {7, 0}, 1567779745, INT32_MAX, "1568220393 - 2^-33", 1568220393},
        {Bi, Tr, 28540, {2, 0}, INT32_MIN, 331970319, "-2147309889 + 5 * 2^-37", -2147309889},
        {Bi, Ne, 5825, {5, 0}, INT32_MIN, -1098145039, "-2146582774 + 1/2 + 2^-34", -2146582774},
        {Bi, Ne, 10188, {5, 0}, INT32_MIN, 1026120525, "-2145925975 + 1/2 - 2^-34", -2145925974},
        {Ba, Tr, 5870, {2, 2}, INT32_MAX, 1973529433, "2147424368 - 2^-34", 2147424368},
        {Ba, Tr, 28640, {26, 26}, INT32_MIN, -491999693, "-2145980712 + 2^-34", -2145980712},
        {Ba, Ne, 29883, {10, 10}, INT32_MAX, 1768085325, "2147356681 + 1/2 - 2^-35", 2147356682},
        {Ba, Ne, 13019, {5, 5}, INT32_MIN, -2069452453, "-2147453678 + 1/2 + 2^-35", -2147453678},
    };
    for (const Case& C : Cases) {
        const TPoint Near{C.LO, 0};
        const TPoint Far{C.Far, 0};
        const TPoint Bilinear[CornerCount] = {Near, Far, Far, Near};
        const TPoint Barycentric[CornerCount] = {Near, Near, Far, Near};
        TEckenrichterSetup Setup = MakeSetup(C.Method, C.Rounding, C.RawSize, RawSquare,
                                             C.Method == Bi ? Bilinear : Barycentric);
        SetRawSquare(Setup.SourceCorners, C.RawSize);
        const TPoint Expected{C.Reference, 0};
        ASSERT_EQ(FormulaPoint<TExtended>(Setup, C.Point.X, C.Point.Y), Expected)
            << Describe(Setup) << ": the case no longer lies at a boundary";
        EXPECT_EQ(Corrected(Setup, C.Point.X, C.Point.Y), Expected)
            << Describe(Setup) << " at " << Describe(C.Point) << ", exactly " << C.Exact;
    }
}

// Source corners so thin that the determinant of their stored squared
// lengths and dot product is 0 or negative: the reference's infinities and
// NaNs decide every point.
TEST(PreparedCorrection, SourceCornersWhoseStoredDeterminantIsNotPositiveFollowTheReference)
{
    const TPoint ZeroDeterminant[CornerCount] = {{48, 23}, {26234, 26173}, {26233, 26174}, {47, 24}};
    const TPoint NegativeDeterminant[CornerCount] = {{18, 39}, {24372, 28478}, {24371, 28480}, {17, 41}};
    const std::vector<TPoint> Points = TRandomSetups(5).RandomPoints(ECKENRICHTER_RAW_SIZE_MAX, 3000);
    for (const TPoint* Source : {ZeroDeterminant, NegativeDeterminant}) {
        for (const TPoint* Target : {Skewed, Screen}) {
            CompareWithReference(MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE,
                                           ECKENRICHTER_RAW_SIZE_MAX, Source, Target),
                                 Points);
        }
    }
}

TEST(PreparedCorrection, EachFaultOfTheSetupIsNamedWithItsCorner)
{
    const TPoint Rotated[CornerCount] = {{255, 0}, {255, 255}, {0, 255}, {0, 0}};
    const TPoint SmallSquare[CornerCount] = {{0, 0}, {99, 0}, {99, 99}, {0, 99}};
    const TPoint Beyond[CornerCount] = {{0, 0}, {255, 0}, {256, 255}, {0, 255}};
    const TPoint Negative[CornerCount] = {{0, 0}, {255, 0}, {255, 255}, {0, -1}};
    const TPoint OnTheDiagonal[CornerCount] = {{0, 0}, {128, 128}, {255, 255}, {0, 255}};
    const TPoint Repeated[CornerCount] = {{9, 9}, {9, 9}, {255, 255}, {0, 255}};
    const TPoint BowTie[CornerCount] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};
    const TPoint Dented[CornerCount] = {{0, 0}, {255, 0}, {60, 60}, {0, 255}};
    struct Case {
        const char* What;
        int32_t Method;
        int32_t Rounding;
        int32_t RawSize;
        const TPoint* Source;
        int32_t Fault;
        int32_t Corner;
    };
    constexpr int32_t Bi = ECKENRICHTER_BILINEAR;
    constexpr int32_t Ba = ECKENRICHTER_BARYCENTRIC;
    constexpr int32_t Tr = ECKENRICHTER_TRUNCATE;
    constexpr int32_t None = ECKENRICHTER_NO_CORNER;
    const Case Cases[] = {
        {"method 3", 3, Tr, 256, RawSquare, ECKENRICHTER_UNKNOWN_METHOD, None},
        {"method -1", -1, Tr, 256, RawSquare, ECKENRICHTER_UNKNOWN_METHOD, None},
        {"method INT32_MIN", INT32_MIN, Tr, 256, RawSquare, ECKENRICHTER_UNKNOWN_METHOD, None},
        {"rounding 2", Ba, 2, 256, Measured, ECKENRICHTER_UNKNOWN_ROUNDING, None},
        {"rounding -1", Bi, -1, 256, RawSquare, ECKENRICHTER_UNKNOWN_ROUNDING, None},
        {"raw size 1", Bi, Tr, 1, RawSquare, ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, None},
        {"raw size 32769", Ba, Tr, 32769, Measured, ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, None},
        {"raw size 0", Ba, Tr, 0, Measured, ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, None},
        {"raw size INT32_MIN", Ba, Tr, INT32_MIN, Measured, ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, None},
        {"raw size INT32_MAX", Ba, Tr, INT32_MAX, Measured, ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, None},
        {"bilinear from measured corners", Bi, Tr, 256, Measured, ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE, None},
        {"bilinear from a turned square", Bi, Tr, 256, Rotated, ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE, None},
        {"bilinear from a smaller square", Bi, Tr, 256, SmallSquare, ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE, None},
        {"a corner beyond the raw square", Ba, Tr, 256, Beyond, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerRU},
        {"a corner below 0", Ba, Tr, 256, Negative, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerLU},
        {"corners beyond a small raw size", Ba, Tr, 100, Measured, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerRO},
        {"a corner on its neighbours' line", Ba, Tr, 256, OnTheDiagonal, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerRO},
        {"two equal corners", Ba, Tr, 256, Repeated, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerRO},
        {"crossing edges", Ba, Tr, 256, BowTie, ECKENRICHTER_SOURCE_CROSSING, None},
        {"an inward bend", Ba, Tr, 256, Dented, ECKENRICHTER_SOURCE_NOT_CONVEX, CornerRU},
        // Several faults: the first in the header's order.
        {"method, rounding and raw size", 7, 7, 1, Measured, ECKENRICHTER_UNKNOWN_METHOD, None},
        {"rounding and raw size", Ba, 7, 1, Measured, ECKENRICHTER_UNKNOWN_ROUNDING, None},
        {"raw size and corners", Ba, Tr, 1, BowTie, ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, None},
        {"bilinear from crossing edges", Bi, Tr, 256, BowTie, ECKENRICHTER_SOURCE_CROSSING, None},
        {"bilinear from a corner beyond", Bi, Tr, 256, Beyond, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerRU},
    };
    for (const Case& C : Cases) {
        const TEckenrichterSetup Setup = MakeSetup(C.Method, C.Rounding, C.RawSize, C.Source, Skewed);
        TEckenrichterCorrection Correction;
        const TEckenrichterSourceCheck Check = EckenrichterPrepare(&Setup, &Correction);
        EXPECT_EQ(Check.Fault, C.Fault) << C.What;
        EXPECT_EQ(Check.Corner, C.Corner) << C.What;
    }
}

// Every point, inside the raw square or not, including the corners where a
// usable setup would land on the targets.
TEST(PreparedCorrection, AFaultySetupGivesTheFaultyResultEverywhere)
{
    const TPoint Faulty{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT};
    const TPoint BowTie[CornerCount] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};
    const TPoint TargetsOnOneLine[CornerCount] = {{0, 0}, {4, 4}, {9, 9}, {0, 9}};
    const TEckenrichterSetup Setups[] = {
        MakeSetup(3, ECKENRICHTER_TRUNCATE, 256, RawSquare, Skewed),
        MakeSetup(ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_TRUNCATE, 256, RawSquare, TargetsOnOneLine),
        MakeSetup(ECKENRICHTER_BILINEAR, 2, 256, RawSquare, Skewed),
        MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_NEAREST, 1, RawSquare, Skewed),
        MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 32769, Measured, Screen),
        MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, Measured, Screen),
        MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_NEAREST, 256, BowTie, Screen),
    };
    const TPoint Points[] = {{0, 0},     {255, 0},   {255, 255}, {0, 255},         {127, 127},
                             {23, 18},   {-1, -1},   {256, 300}, {INT32_MIN, 0},   {INT32_MAX, INT32_MAX}};
    for (const TEckenrichterSetup& Setup : Setups) {
        TEckenrichterCorrection Correction;
        EXPECT_NE(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
        for (const TPoint& Point : Points)
            EXPECT_EQ(EckenrichterCorrect(&Correction, Point.X, Point.Y), Faulty)
                << Describe(Setup) << " at " << Describe(Point);
    }
}

// A method's own calls give what the calls that choose the method at run
// time give, and take no other method's setup or correction.
TEST(PreparedCorrection, EachMethodsOwnCallsTakeThatMethodAlone)
{
    struct TMethodCalls {
        int32_t Method;
        TEckenrichterSourceCheck (*Prepare)(const TEckenrichterSetup*, TEckenrichterCorrection*);
        TEckenrichterPoint (*Correct)(const TEckenrichterCorrection*, int32_t, int32_t);
    };
    const TMethodCalls Calls[] = {
        {ECKENRICHTER_BILINEAR, EckenrichterPrepareBilinear, EckenrichterCorrectBilinear},
        {ECKENRICHTER_BARYCENTRIC, EckenrichterPrepareBarycentric, EckenrichterCorrectBarycentric},
        {ECKENRICHTER_PERSPECTIVE, EckenrichterPreparePerspective, EckenrichterCorrectPerspective},
    };
    const TPoint Faulty{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT};
    const TPoint Points[] = {{0, 0}, {255, 255}, {23, 18}, {128, 128}, {200, 37}, {-5, 300}};
    for (const TMethodCalls& Own : Calls) {
        const TEckenrichterSetup Setup = MakeSetup(Own.Method, ECKENRICHTER_NEAREST, 256,
                                                   Own.Method == ECKENRICHTER_BILINEAR ? RawSquare : Measured, Screen);
        TEckenrichterCorrection Chosen, Alone;
        ASSERT_EQ(EckenrichterPrepare(&Setup, &Chosen).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
        ASSERT_EQ(Own.Prepare(&Setup, &Alone).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
        for (const TPoint& Point : Points) {
            const TPoint Expected = EckenrichterCorrect(&Chosen, Point.X, Point.Y);
            EXPECT_EQ(Own.Correct(&Alone, Point.X, Point.Y), Expected) << Describe(Setup) << " at " << Describe(Point);
            EXPECT_EQ(EckenrichterCorrect(&Alone, Point.X, Point.Y), Expected)
                << Describe(Setup) << " at " << Describe(Point);
        }
        for (const TMethodCalls& Other : Calls) {
            if (Other.Method == Own.Method)
                continue;
            EXPECT_EQ(Other.Correct(&Alone, 128, 128), Faulty) << Describe(Setup) << ", method " << Other.Method;
            TEckenrichterCorrection Refused;
            const TEckenrichterSourceCheck Check = Other.Prepare(&Setup, &Refused);
            EXPECT_EQ(Check.Fault, ECKENRICHTER_UNKNOWN_METHOD) << Describe(Setup) << ", method " << Other.Method;
            EXPECT_EQ(Check.Corner, ECKENRICHTER_NO_CORNER);
            EXPECT_EQ(EckenrichterCorrect(&Refused, 128, 128), Faulty);
        }
    }
}

// NULL where a pointer goes is refused, and never read through: a read
// would crash here. The calls go through pointers that carry none of the
// header's NULL marks, as a NULL computed at run time reaches them.
TEST(PreparedCorrection, NullPointersAreRefusedWithoutBeingRead)
{
    using TPrepare = TEckenrichterSourceCheck (*)(const TEckenrichterSetup*, TEckenrichterCorrection*);
    using TCorrect = TEckenrichterPoint (*)(const TEckenrichterCorrection*, int32_t, int32_t);
    const struct {
        int32_t Method;
        TPrepare volatile Prepare;
        TCorrect volatile Correct;
    } Calls[] = {
        {ECKENRICHTER_BILINEAR, EckenrichterPrepare, EckenrichterCorrect},
        {ECKENRICHTER_BILINEAR, EckenrichterPrepareBilinear, EckenrichterCorrectBilinear},
        {ECKENRICHTER_BARYCENTRIC, EckenrichterPrepareBarycentric, EckenrichterCorrectBarycentric},
        {ECKENRICHTER_PERSPECTIVE, EckenrichterPreparePerspective, EckenrichterCorrectPerspective},
    };
    const TPoint Faulty{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT};
    auto ExpectNullPointer = [](TEckenrichterSourceCheck Check) {
        EXPECT_EQ(Check.Fault, ECKENRICHTER_NULL_POINTER);
        EXPECT_EQ(Check.Corner, ECKENRICHTER_NO_CORNER);
    };
    for (const auto& Call : Calls) {
        const TEckenrichterSetup Setup = MakeSetup(Call.Method, ECKENRICHTER_TRUNCATE, 256, RawSquare, Skewed);
        TEckenrichterCorrection Correction;
        ASSERT_EQ(Call.Prepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
        ExpectNullPointer(Call.Prepare(&Setup, nullptr));
        ExpectNullPointer(Call.Prepare(nullptr, nullptr));
        // A correction that was usable is faulty afterwards.
        ExpectNullPointer(Call.Prepare(nullptr, &Correction));
        EXPECT_EQ(Call.Correct(&Correction, 128, 128), Faulty) << "method " << Call.Method;
        EXPECT_EQ(Call.Correct(nullptr, 128, 128), Faulty) << "method " << Call.Method;
    }
    TEckenrichterPoint (*volatile Bilinear)(const TEckenrichterPoint*, uint8_t, uint8_t) = EckenrichterBilinear;
    TEckenrichterPoint (*volatile Barycentric)(const TEckenrichterPoint*, const TEckenrichterPoint*, uint8_t,
                                               uint8_t) = EckenrichterBarycentric;
    TEckenrichterSourceCheck (*volatile Check)(const TEckenrichterPoint*) = EckenrichterCheckSourceCorners;
    EXPECT_EQ(Bilinear(nullptr, 1, 2), Faulty);
    EXPECT_EQ(Barycentric(nullptr, Skewed, 1, 2), Faulty);
    EXPECT_EQ(Barycentric(RawSquare, nullptr, 1, 2), Faulty);
    ExpectNullPointer(Check(nullptr));
}

// A correction is prepared afresh each time: a faulty setup leaves nothing of
// the usable one before it, and a usable one nothing of a fault.
TEST(PreparedCorrection, PreparingAgainReplacesTheCorrection)
{
    const TEckenrichterSetup Usable = MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, Measured, Screen);
    const TEckenrichterSetup Faulty = MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, Measured, Screen);
    TEckenrichterCorrection Correction;
    ASSERT_EQ(EckenrichterPrepare(&Usable, &Correction).Fault, ECKENRICHTER_USABLE);
    ASSERT_EQ(EckenrichterCorrect(&Correction, 128, 128), (TPoint{394, 239}));
    EXPECT_EQ(EckenrichterPrepare(&Faulty, &Correction).Fault, ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE);
    EXPECT_EQ(EckenrichterCorrect(&Correction, 128, 128),
              (TPoint{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT}));
    EXPECT_EQ(EckenrichterPrepare(&Usable, &Correction).Fault, ECKENRICHTER_USABLE);
    EXPECT_EQ(EckenrichterCorrect(&Correction, 128, 128), (TPoint{394, 239}));
}

// A correction in zeroed memory, as a static one before its Prepare call.
TEST(PreparedCorrection, AZeroedCorrectionNeverPreparedGivesTheFaultyResult)
{
    const TEckenrichterCorrection Zeroed{};
    const TPoint Points[] = {{0, 0}, {1, 1}, {-1, -1}, {255, 255}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}};
    for (const TPoint& Point : Points)
        EXPECT_EQ(EckenrichterCorrect(&Zeroed, Point.X, Point.Y),
                  (TPoint{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT}))
            << "at " << Describe(Point);
}

// A reading beyond the panel's edge belongs to the edge: it gives what the
// clamped point gives, and that is the reference's result there.
TEST(PreparedCorrection, PointsOutsideTheRawSquareAreClampedIntoIt)
{
    const TPoint Wide[CornerCount] = {{INT32_MIN, 0}, {INT32_MAX, -5}, {1, INT32_MAX}, {-7, INT32_MIN}};
    std::vector<TEckenrichterSetup> Setups;
    for (const int32_t RawSize : {2, 256, 1000, ECKENRICHTER_RAW_SIZE_MAX}) {
        TEckenrichterSetup Square = MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_NEAREST, RawSize, RawSquare, Wide);
        SetRawSquare(Square.SourceCorners, RawSize);
        Setups.push_back(Square);
        Square.Method = ECKENRICHTER_BARYCENTRIC;
        Square.Rounding = ECKENRICHTER_TRUNCATE;
        // Turned a quarter: the clamped points are not the source corners.
        const TPoint Last = Square.SourceCorners[CornerRU];
        Square.SourceCorners[CornerLO] = {Last.X, 0};
        Square.SourceCorners[CornerRO] = Last;
        Square.SourceCorners[CornerRU] = {0, Last.Y};
        Square.SourceCorners[CornerLU] = {0, 0};
        Setups.push_back(Square);
    }
    Setups.push_back(MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_NEAREST, 256, Measured, Screen));
    for (const TEckenrichterSetup& Setup : Setups) {
        const int32_t Last = Setup.RawSize - 1;
        const int32_t Middle = Last / 2;
        struct Case {
            TPoint Point;
            TPoint Clamped;
        };
        const Case Cases[] = {
            {{-1, Middle}, {0, Middle}},
            {{Last + 1, Middle}, {Last, Middle}},
            {{Middle, -1}, {Middle, 0}},
            {{Middle, Last + 1}, {Middle, Last}},
            {{-7, Last + 9}, {0, Last}},
            {{INT32_MIN, INT32_MIN}, {0, 0}},
            {{INT32_MAX, INT32_MIN}, {Last, 0}},
            {{INT32_MAX, INT32_MAX}, {Last, Last}},
            {{INT32_MIN, INT32_MAX}, {0, Last}},
        };
        const TEckenrichterCorrection Correction = Prepared(Setup);
        for (const Case& C : Cases) {
            const TPoint Reference = FormulaPoint<TExtended>(Setup, C.Clamped.X, C.Clamped.Y);
            EXPECT_EQ(EckenrichterCorrect(&Correction, C.Point.X, C.Point.Y), Reference)
                << Describe(Setup) << " at " << Describe(C.Point);
            EXPECT_EQ(EckenrichterCorrect(&Correction, C.Clamped.X, C.Clamped.Y), Reference)
                << Describe(Setup) << " at " << Describe(C.Clamped);
        }
    }
}

// The calls of version 1 are a prepared correction of the byte square with
// truncation, point for point.
TEST(PreparedCorrection, TheVersionOneCallsEqualAPreparedByteSquare)
{
    TRandomSetups Setups(11);
    std::vector<TEckenrichterSetup> Bilinear{
        MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, RawSquare, Skewed)};
    std::vector<TEckenrichterSetup> Barycentric{
        MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, RawSquare, Skewed),
        MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, Measured, Screen)};
    for (int Calibration = 0; Calibration < VersionOneCalibrations; ++Calibration) {
        Bilinear.push_back(Setups.Setup(ECKENRICHTER_BILINEAR, 256, 256));
        Barycentric.push_back(Setups.Setup(ECKENRICHTER_BARYCENTRIC, 256, 256));
    }
    for (const TEckenrichterSetup& Setup : Bilinear) {
        const TEckenrichterCorrection Correction = Prepared(Setup);
        for (int32_t U = 0; U <= 255; ++U) {
            for (int32_t V = 0; V <= 255; ++V) {
                const TPoint Old = EckenrichterBilinear(Setup.TargetCorners, static_cast<uint8_t>(U),
                                                        static_cast<uint8_t>(V));
                ASSERT_EQ(Old, EckenrichterCorrect(&Correction, U, V)) << Describe(Setup) << " at " << U << "," << V;
            }
        }
    }
    for (const TEckenrichterSetup& Setup : Barycentric) {
        const TEckenrichterCorrection Correction = Prepared(Setup);
        for (int32_t U = 0; U <= 255; ++U) {
            for (int32_t V = 0; V <= 255; ++V) {
                const TPoint Old = EckenrichterBarycentric(Setup.SourceCorners, Setup.TargetCorners,
                                                           static_cast<uint8_t>(U), static_cast<uint8_t>(V));
                ASSERT_EQ(Old, EckenrichterCorrect(&Correction, U, V)) << Describe(Setup) << " at " << U << "," << V;
            }
        }
    }
}

// The numbers of the README's section for firmware.
TEST(PreparedCorrection, TheReadmesExamples)
{
    // The C call.
    EXPECT_EQ(EckenrichterBilinear(Skewed, 127, 127), (TPoint{123, 122}));
    EXPECT_EQ(EckenrichterBarycentric(RawSquare, Skewed, 127, 127), (TPoint{129, 139}));
    EXPECT_EQ(Corrected(MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, RawSquare, Skewed), 127, 127),
              (TPoint{123, 122}));
    EXPECT_EQ(
        Corrected(MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, RawSquare, Skewed), 127, 127),
        (TPoint{129, 139}));

    // The calibration worked through: the reading at LO lands on its target,
    // the middle inside, and (0, 0) off the screen, extrapolated.
    struct Case {
        TPoint Raw;
        TPoint Screen;
    };
    const Case Worked[] = {{{23, 18}, {40, 24}}, {{128, 128}, {394, 239}}, {{0, 0}, {-37, -11}}};
    const TEckenrichterSetup Calibration =
        MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, Measured, Screen);
    for (const Case& C : Worked) {
        EXPECT_EQ(Corrected(Calibration, C.Raw.X, C.Raw.Y), C.Screen) << "at " << Describe(C.Raw);
        EXPECT_EQ(EckenrichterBarycentric(Measured, Screen, static_cast<uint8_t>(C.Raw.X),
                                          static_cast<uint8_t>(C.Raw.Y)),
                  C.Screen)
            << "at " << Describe(C.Raw);
    }

    // The reading at LU should land on (0, 479): the floats make it a hair
    // less, which truncation takes to 478 and rounding to nearest back to 479.
    const TPoint Readings[CornerCount] = {{12, 9}, {243, 15}, {250, 248}, {6, 239}};
    const TPoint FullScreen[CornerCount] = {{0, 0}, {799, 0}, {799, 479}, {0, 479}};
    TEckenrichterSetup Lower = MakeSetup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, Readings, FullScreen);
    EXPECT_EQ(Corrected(Lower, 6, 239), (TPoint{0, 478}));
    EXPECT_EQ(EckenrichterBarycentric(Readings, FullScreen, 6, 239), (TPoint{0, 478}));
    Lower.Rounding = ECKENRICHTER_NEAREST;
    EXPECT_EQ(Corrected(Lower, 6, 239), (TPoint{0, 479}));

    // "A result of -0.7 gives 0": seven tenths of the way from 0 to -1.
    const TPoint Tenths[CornerCount] = {{0, 0}, {-1, 0}, {-1, 0}, {0, 0}};
    TEckenrichterSetup Small = MakeSetup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 11, RawSquare, Tenths);
    SetRawSquare(Small.SourceCorners, 11);
    EXPECT_EQ(Corrected(Small, 7, 3), (TPoint{0, 0}));
    Small.Rounding = ECKENRICHTER_NEAREST;
    EXPECT_EQ(Corrected(Small, 7, 3), (TPoint{-1, 0}));
}

}  // namespace
