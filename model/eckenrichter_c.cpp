#include "eckenrichter_c.h"

#include "portable_mapping.h"
#include "source_corners.h"

namespace {

struct TFourCorners {
    TPoint Corners[CornerCount];
};

TFourCorners FromC(const TEckenrichterPoint* Corners)
{
    TFourCorners Result;
    for (int Corner = 0; Corner < CornerCount; ++Corner)
        Result.Corners[Corner] = {Corners[Corner].X, Corners[Corner].Y};
    return Result;
}

TEckenrichterPoint ToC(TPoint Point)
{
    return {Point.X, Point.Y};
}

// The C faults are the C++ ones, value for value.
static_assert(int{EckenrichterSourceUsable} == SourceCornersUsable);
static_assert(int{EckenrichterSourceOutsideRawSquare} == SourceCornerOutsideRawSquare);
static_assert(int{EckenrichterSourceOnOneLine} == SourceCornersOnOneLine);
static_assert(int{EckenrichterSourceCrossing} == SourceCornersCrossing);
static_assert(int{EckenrichterSourceNotConvex} == SourceCornersNotConvex);

}  // namespace

TEckenrichterPoint EckenrichterBilinear(const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    return ToC(BilinearPoint<TExtended>(FromC(TargetCorners).Corners, {U, V}));
}

TEckenrichterPoint EckenrichterBarycentric(const TEckenrichterPoint SourceCorners[4],
                                           const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    return ToC(BarycentricPoint<TExtended>(FromC(SourceCorners).Corners, FromC(TargetCorners).Corners, {U, V}));
}

TEckenrichterSourceCheck EckenrichterCheckSourceCorners(const TEckenrichterPoint SourceCorners[4])
{
    const TSourceCornersCheck Check = CheckSourceCorners(FromC(SourceCorners).Corners);
    return {static_cast<TEckenrichterSourceFault>(Check.Fault), Check.Corner};
}
