// How far the correction's results lie from the exact value of the map it
// approximates, over the full byte square of the corner sets the benchmarks
// use and the README's worked calibration: every result within one unit of
// the exact value rounded the same way, and how many points differ from it
// at all, printed and recorded for the README.
//
// The exact maps, for a raw point (u, v) of the square whose last reading is
// F:
// - bilinear: x = [(F-u)(F-v) LO + u(F-v) RO + uv RU + (F-u)v LU] / F^2;
// - barycentric: the affine map that carries the triangle (LO, RO, RU) or
//   (LO, RU, LU) of the source corners onto the same triangle of the
//   targets, the triangle chosen by the exact side of the diagonal LO-RU the
//   point lies on (the diagonal itself to the first, as the formulas have it).
// With F = 255 every numerator stays below 2^51 for any 32-bit targets
// (bilinear: F^2 2^31; barycentric: 2^17 2^31 + 2 2^17 2^32), so 64-bit
// integers hold them exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/eckenrichter_c.h"
#include "tests/model/setup_reference.h"

namespace {

using namespace Eckenrichter;

constexpr int64_t Full = ECKENRICHTER_BYTE_RAW_SIZE - 1;

// An exact value Numerator / Denominator, Denominator > 0.
struct TRational {
    int64_t Numerator;
    int64_t Denominator;
};

int64_t Rounded(TRational Value, int32_t Rounding)
{
    if (Rounding == ECKENRICHTER_TRUNCATE)
        return Value.Numerator / Value.Denominator;  // C++ divides toward zero
    int64_t Floor = Value.Numerator / Value.Denominator;
    int64_t Rest = Value.Numerator - Floor * Value.Denominator;
    if (Rest < 0) {
        --Floor;
        Rest += Value.Denominator;
    }
    const bool Up = 2 * Rest > Value.Denominator || (2 * Rest == Value.Denominator && Floor % 2 != 0);
    return Floor + Up;
}

int64_t Cross(int64_t AX, int64_t AY, int64_t BX, int64_t BY)
{
    return AX * BY - AY * BX;
}

TRational ExactBilinear(const TPoint* Target, int32_t TPoint::*Axis, int64_t U, int64_t V)
{
    return {(Full - U) * (Full - V) * (Target[CornerLO].*Axis) + U * (Full - V) * (Target[CornerRO].*Axis) +
                U * V * (Target[CornerRU].*Axis) + (Full - U) * V * (Target[CornerLU].*Axis),
            Full * Full};
}

TRational ExactBarycentric(const TPoint* Source, const TPoint* Target, int32_t TPoint::*Axis, int64_t U, int64_t V)
{
    const TPoint LO = Source[CornerLO];
    const int64_t PX = U - LO.X, PY = V - LO.Y;
    const int64_t DX = Source[CornerRU].X - LO.X, DY = Source[CornerRU].Y - LO.Y;
    // The triangle with RO where the edge weight, Cross(D, P) / Cross(D, E),
    // is not negative.
    const int64_t ToRO = Cross(DX, DY, Source[CornerRO].X - LO.X, Source[CornerRO].Y - LO.Y);
    const TCorner EdgeCorner = Cross(DX, DY, PX, PY) * ToRO >= 0 ? CornerRO : CornerLU;
    const int64_t EX = Source[EdgeCorner].X - LO.X, EY = Source[EdgeCorner].Y - LO.Y;
    // P = a D + b E: a = Cross(P, E) / Cross(D, E), b = Cross(D, P) / Cross(D, E).
    const int64_t Origin = Target[CornerLO].*Axis;
    const int64_t Numerator = Origin * Cross(DX, DY, EX, EY) +
                              Cross(PX, PY, EX, EY) * ((Target[CornerRU].*Axis) - Origin) +
                              Cross(DX, DY, PX, PY) * ((Target[EdgeCorner].*Axis) - Origin);
    const int64_t Denominator = Cross(DX, DY, EX, EY);
    return Denominator < 0 ? TRational{-Numerator, -Denominator} : TRational{Numerator, Denominator};
}

struct TCornerSet {
    const char* Name;
    TPoint Source[CornerCount];
    TPoint Target[CornerCount];
    bool Bilinear;  // the raw square as source
};

const TCornerSet CornerSets[] = {
    {"square 64,64,196,64,196,196,64,196", {{0, 0}, {255, 0}, {255, 255}, {0, 255}},
     {{64, 64}, {196, 64}, {196, 196}, {64, 196}}, true},
    {"skewed 20,30,230,10,240,250,5,200", {{0, 0}, {255, 0}, {255, 255}, {0, 255}},
     {{20, 30}, {230, 10}, {240, 250}, {5, 200}}, true},
    {"calibration 23,18,232,21,236,238,19,233 onto 40,24,759,24,759,455,40,455",
     {{23, 18}, {232, 21}, {236, 238}, {19, 233}}, {{40, 24}, {759, 24}, {759, 455}, {40, 455}}, false},
};

// One table: every result within one unit of the exact value rounded the
// same way; the points where either axis differs from it are counted.
int CountDifferences(const TCornerSet& Set, int32_t Method, int32_t Rounding)
{
    TEckenrichterSetup Setup{Method, Rounding, ECKENRICHTER_BYTE_RAW_SIZE, {}, {}};
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Setup.SourceCorners[Corner] = Set.Source[Corner];
        Setup.TargetCorners[Corner] = Set.Target[Corner];
    }
    TEckenrichterCorrection Correction;
    EXPECT_EQ(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
    int Differences = 0;
    for (int32_t U = 0; U <= Full; ++U) {
        for (int32_t V = 0; V <= Full; ++V) {
            const TPoint Result = EckenrichterCorrect(&Correction, U, V);
            bool Differs = false;
            for (const auto Axis : {&TPoint::X, &TPoint::Y}) {
                const TRational Exact = Method == ECKENRICHTER_BILINEAR
                                            ? ExactBilinear(Set.Target, Axis, U, V)
                                            : ExactBarycentric(Set.Source, Set.Target, Axis, U, V);
                const int64_t Distance = Result.*Axis - Rounded(Exact, Rounding);
                EXPECT_LE(std::llabs(Distance), 1) << Describe(Setup) << " at " << U << "," << V << ": "
                                                  << Result.*Axis << " for " << Exact.Numerator << "/"
                                                  << Exact.Denominator;
                Differs = Differs || Distance != 0;
            }
            Differences += Differs;
        }
    }
    return Differences;
}

TEST(DistanceFromTheExactValue, EveryResultLiesWithinOneUnitOfTheExactValueRoundedTheSameWay)
{
    for (const TCornerSet& Set : CornerSets) {
        for (const int32_t Method : {ECKENRICHTER_BILINEAR, ECKENRICHTER_BARYCENTRIC}) {
            if (Method == ECKENRICHTER_BILINEAR && !Set.Bilinear)
                continue;
            for (const int32_t Rounding : {ECKENRICHTER_TRUNCATE, ECKENRICHTER_NEAREST}) {
                const int Differences = CountDifferences(Set, Method, Rounding);
                const std::string Table = std::string(Method == ECKENRICHTER_BILINEAR ? "bilinear" : "barycentric") +
                                          (Rounding == ECKENRICHTER_TRUNCATE ? ", truncated, " : ", nearest, ") +
                                          Set.Name;
                RecordProperty(Table, std::to_string(Differences));
                std::printf("%s: %d of 65536 points differ from the exact value rounded the same way\n",
                            Table.c_str(), Differences);
            }
        }
    }
}

}  // namespace
