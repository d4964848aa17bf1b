#include "eckenrichter_c.h"

#include "portable_mapping.h"
#include "source_corners.h"

// The C faults are the C++ ones, value for value.
static_assert(int{EckenrichterSourceUsable} == SourceCornersUsable);
static_assert(int{EckenrichterSourceOutsideRawSquare} == SourceCornerOutsideRawSquare);
static_assert(int{EckenrichterSourceOnOneLine} == SourceCornersOnOneLine);
static_assert(int{EckenrichterSourceCrossing} == SourceCornersCrossing);
static_assert(int{EckenrichterSourceNotConvex} == SourceCornersNotConvex);

TEckenrichterPoint EckenrichterBilinear(const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    return BilinearPoint<TExtended>(TargetCorners, {U, V});
}

TEckenrichterPoint EckenrichterBarycentric(const TEckenrichterPoint SourceCorners[4],
                                           const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    return BarycentricPoint<TExtended>(SourceCorners, TargetCorners, {U, V});
}

TEckenrichterSourceCheck EckenrichterCheckSourceCorners(const TEckenrichterPoint SourceCorners[4])
{
    const TSourceCornersCheck Check = CheckSourceCorners(SourceCorners);
    return {static_cast<TEckenrichterSourceFault>(Check.Fault), Check.Corner};
}
