// The perspective method against exact rational arithmetic of its own
// (scripts/perspective-cases.py): every landing of many calibrations, small
// targets where exact integers and halves are common and the widest ones,
// and raw points that the map sends to infinity. Then the target corners it
// refuses.
#include "model/perspective.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/model/setup_reference.h"

namespace {

using namespace Eckenrichter;

struct TLanding {
    int32_t U, V, X, Y;
};

struct TPerspectiveCase {
    int32_t RawSize;
    bool Nearest;
    TPoint Source[CornerCount];
    TPoint Target[CornerCount];
    const TLanding* Landings;
    int Count;
};

#include "tests/model/perspective_cases.inc"

TEckenrichterSetup SetupOf(const TPerspectiveCase& Case)
{
    TEckenrichterSetup Setup{ECKENRICHTER_PERSPECTIVE, Case.Nearest ? ECKENRICHTER_NEAREST : ECKENRICHTER_TRUNCATE,
                             Case.RawSize, {}, {}};
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Setup.SourceCorners[Corner] = Case.Source[Corner];
        Setup.TargetCorners[Corner] = Case.Target[Corner];
    }
    return Setup;
}

TEST(Perspective, LandsWhereExactArithmeticSays)
{
    for (const TPerspectiveCase& Case : PerspectiveCases) {
        const TEckenrichterSetup Setup = SetupOf(Case);
        TEckenrichterCorrection Correction;
        ASSERT_EQ(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
        for (int Index = 0; Index < Case.Count; ++Index) {
            const TLanding& L = Case.Landings[Index];
            EXPECT_EQ(EckenrichterCorrect(&Correction, L.U, L.V), (TPoint{L.X, L.Y}))
                << Describe(Setup) << " at " << L.U << "," << L.V;
        }
    }
}

// A parallelogram onto a parallelogram is an affine map, whose exact value
// 64-bit integers hold: every point of a square of 101 readings, truncated
// and rounded, halves included.
TEST(Perspective, AnAffineCaseEqualsItsExactValueEverywhere)
{
    const int32_t Last = 100;
    const TPoint Target[CornerCount] = {{10, 20}, {65, 25}, {70, 58}, {15, 53}};
    for (const int32_t Rounding : {ECKENRICHTER_TRUNCATE, ECKENRICHTER_NEAREST}) {
        TEckenrichterSetup Setup{ECKENRICHTER_PERSPECTIVE, Rounding, Last + 1, {}, {}};
        SetRawSquare(Setup.SourceCorners, Last + 1);
        for (int Corner = 0; Corner < CornerCount; ++Corner)
            Setup.TargetCorners[Corner] = Target[Corner];
        TEckenrichterCorrection Correction;
        ASSERT_EQ(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE);
        // x = 10 + (55 u + 5 v) / 100, y = 20 + (5 u + 33 v) / 100.
        auto Exact = [&](int64_t Numerator) {
            const int64_t Floor = Numerator / 100;
            const int64_t Rest = Numerator % 100;
            if (Rounding == ECKENRICHTER_TRUNCATE)
                return Floor;
            return Floor + (Rest > 50 || (Rest == 50 && Floor % 2 != 0));
        };
        for (int32_t U = 0; U <= Last; ++U)
            for (int32_t V = 0; V <= Last; ++V)
                ASSERT_EQ(EckenrichterCorrect(&Correction, U, V),
                          (TPoint{static_cast<int32_t>(10 + Exact(55 * U + 5 * V)),
                                  static_cast<int32_t>(20 + Exact(5 * U + 33 * V))}))
                    << U << "," << V << " rounding " << Rounding;
    }
}

TEST(Perspective, TargetsBeyondTwoToThe24OrThreeOnALineAreRefused)
{
    constexpr int32_t Limit = 1 << 24;
    struct Case {
        TPoint Target[CornerCount];
        int32_t Fault;
        int32_t Corner;
    };
    const Case Cases[] = {
        {{{-Limit, -Limit}, {Limit, -Limit}, {Limit, Limit}, {-Limit, Limit}}, ECKENRICHTER_USABLE,
         ECKENRICHTER_NO_CORNER},
        {{{0, 0}, {Limit + 1, 0}, {Limit, Limit}, {0, Limit}}, ECKENRICHTER_TARGET_OUT_OF_RANGE, CornerRO},
        {{{0, 0}, {9, 0}, {9, 9}, {0, -Limit - 1}}, ECKENRICHTER_TARGET_OUT_OF_RANGE, CornerLU},
        {{{0, 0}, {INT32_MIN, 0}, {9, 9}, {0, 9}}, ECKENRICHTER_TARGET_OUT_OF_RANGE, CornerRO},
        // RO on the line from LO to RU; then LU on the line from RU to LO.
        {{{0, 0}, {5, 5}, {9, 9}, {0, 9}}, ECKENRICHTER_TARGET_ON_ONE_LINE, CornerRO},
        {{{0, 0}, {9, 0}, {9, 9}, {3, 3}}, ECKENRICHTER_TARGET_ON_ONE_LINE, CornerLU},
        {{{4, 4}, {4, 4}, {9, 9}, {0, 9}}, ECKENRICHTER_TARGET_ON_ONE_LINE, CornerLO},
        // Crossed and bent targets: a projective map still reaches them.
        {{{0, 0}, {9, 0}, {0, 9}, {9, 9}}, ECKENRICHTER_USABLE, ECKENRICHTER_NO_CORNER},
        {{{0, 0}, {9, 0}, {2, 2}, {0, 9}}, ECKENRICHTER_USABLE, ECKENRICHTER_NO_CORNER},
    };
    for (const Case& C : Cases) {
        TEckenrichterSetup Setup{ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_TRUNCATE, 256, {}, {}};
        SetRawSquare(Setup.SourceCorners, 256);
        for (int Corner = 0; Corner < CornerCount; ++Corner)
            Setup.TargetCorners[Corner] = C.Target[Corner];
        TEckenrichterCorrection Correction;
        const TEckenrichterSourceCheck Check = EckenrichterPrepare(&Setup, &Correction);
        EXPECT_EQ(Check.Fault, C.Fault) << Describe(Setup);
        EXPECT_EQ(Check.Corner, C.Corner) << Describe(Setup);
    }
    // The other methods take any targets.
    TEckenrichterSetup Bilinear{ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, {}, {}};
    SetRawSquare(Bilinear.SourceCorners, 256);
    Bilinear.TargetCorners[CornerRO] = {INT32_MAX, INT32_MIN};
    TEckenrichterCorrection Correction;
    EXPECT_EQ(EckenrichterPrepare(&Bilinear, &Correction).Fault, ECKENRICHTER_USABLE);
}

// Measured source corners pass the barycentric method's check.
TEST(Perspective, SourceCornersAreCheckedAsForBarycentric)
{
    TEckenrichterSetup Setup{ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_TRUNCATE, 256,
                             {{0, 0}, {255, 0}, {60, 60}, {0, 255}}, {{0, 0}, {9, 0}, {9, 9}, {0, 9}}};
    TEckenrichterCorrection Correction;
    const TEckenrichterSourceCheck Check = EckenrichterPrepare(&Setup, &Correction);
    EXPECT_EQ(Check.Fault, ECKENRICHTER_SOURCE_NOT_CONVEX);
    EXPECT_EQ(Check.Corner, CornerRU);
    EXPECT_EQ(EckenrichterCorrect(&Correction, 1, 1), (TPoint{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT}));
}

}  // namespace
