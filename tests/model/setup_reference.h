// What a prepared correction must give for a setup, from the reference
// itself, and setups and points written as a failure message shows them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/eckenrichter_c.h"
#include "model/perspective.h"
#include "model/portable_mapping.h"

namespace Eckenrichter {

// What a prepared correction must give at (U, V), the point clamped into
// the raw square: the method's formulas on TNumber, or for perspective,
// which has no rounding steps, its exact map in wide integers, prepared
// once.
template <class TNumber>
class TFormulas {
public:
    explicit TFormulas(const TEckenrichterSetup& Setup) : FSetup(Setup)
    {
        if (Setup.Method == ECKENRICHTER_PERSPECTIVE)
            PrepareProjectiveMap(Setup.SourceCorners, Setup.TargetCorners, FMap);
    }

    TPoint At(int32_t U, int32_t V) const
    {
        const int32_t Last = FSetup.RawSize - 1;
        U = std::clamp(U, 0, Last);
        V = std::clamp(V, 0, Last);
        const TRounding Rounding = static_cast<TRounding>(FSetup.Rounding);
        if (FSetup.Method == ECKENRICHTER_BILINEAR)
            return BilinearPoint<TNumber>(FSetup.TargetCorners, U, V, Last, Rounding);
        if (FSetup.Method == ECKENRICHTER_PERSPECTIVE)
            return ProjectivePoint(FMap, U, V, Rounding);
        return BarycentricPoint<TNumber>(FSetup.SourceCorners, FSetup.TargetCorners, U, V, Rounding);
    }

private:
    TEckenrichterSetup FSetup;
    TProjectiveMap FMap{};
};

template <class TNumber>
TPoint FormulaPoint(const TEckenrichterSetup& Setup, int32_t U, int32_t V)
{
    return TFormulas<TNumber>(Setup).At(U, V);
}

// The setup as a failure message shows it, ready to paste into a test.
inline std::string Describe(const TEckenrichterSetup& Setup)
{
    std::ostringstream Text;
    if (Setup.Method == ECKENRICHTER_BILINEAR || Setup.Method == ECKENRICHTER_BARYCENTRIC)
        Text << (Setup.Method == ECKENRICHTER_BILINEAR ? "bilinear" : "barycentric");
    else if (Setup.Method == ECKENRICHTER_PERSPECTIVE)
        Text << "perspective";
    else
        Text << "method " << Setup.Method;
    if (Setup.Rounding == ECKENRICHTER_TRUNCATE || Setup.Rounding == ECKENRICHTER_NEAREST)
        Text << (Setup.Rounding == ECKENRICHTER_TRUNCATE ? ", truncate" : ", nearest");
    else
        Text << ", rounding " << Setup.Rounding;
    Text << ", raw size " << Setup.RawSize << ", source";
    for (const TPoint& Corner : Setup.SourceCorners)
        Text << ' ' << Corner.X << ',' << Corner.Y;
    Text << ", target";
    for (const TPoint& Corner : Setup.TargetCorners)
        Text << ' ' << Corner.X << ',' << Corner.Y;
    return Text.str();
}

inline std::string Describe(TPoint Point)
{
    return std::to_string(Point.X) + "," + std::to_string(Point.Y);
}

// A prepared correction of Setup against the formulas on TNumber (named
// Against in the message) at every point: the first difference fails the
// test with the setup, the point and both results, and their count ends it.
template <class TNumber>
void ExpectFormulasAt(const TEckenrichterSetup& Setup, const std::vector<TPoint>& Points, const char* Against)
{
    TEckenrichterCorrection Correction;
    ASSERT_EQ(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE) << Describe(Setup);
    const TFormulas<TNumber> Reference(Setup);
    size_t Differences = 0;
    for (const TPoint& Point : Points) {
        const TPoint Fast = EckenrichterCorrect(&Correction, Point.X, Point.Y);
        const TPoint Formulas = Reference.At(Point.X, Point.Y);
        if (Fast == Formulas)
            continue;
        if (Differences++ == 0)
            ADD_FAILURE() << Describe(Setup) << ": at " << Describe(Point) << " the prepared correction gives "
                          << Describe(Fast) << ", " << Against << " " << Describe(Formulas);
    }
    EXPECT_EQ(Differences, 0u) << "points that differ of " << Points.size() << ", " << Describe(Setup);
}

// The square (0, 0), (Last, 0), (Last, Last), (0, Last) of a raw size.
inline void SetRawSquare(TPoint* Corners, int32_t RawSize)
{
    const int32_t Last = RawSize - 1;
    Corners[CornerLO] = {0, 0};
    Corners[CornerRO] = {Last, 0};
    Corners[CornerRU] = {Last, Last};
    Corners[CornerLU] = {0, Last};
}

}  // namespace Eckenrichter

// GoogleTest compares and prints points from its own namespace: it looks in
// the point's, the global one, as model/calibration.h also provides.
using Eckenrichter::operator==;

inline void PrintTo(const TEckenrichterPoint& Point, std::ostream* Stream)
{
    *Stream << Eckenrichter::Describe(Point);
}
