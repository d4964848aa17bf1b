// The calls of version 1 and the check of measured corners; the prepared
// correction's calls are defined in prepared_correction.cpp and in each
// method's file.
#define ECKENRICHTER_C_IMPLEMENTATION
#include "eckenrichter_c.h"

#include "portable_mapping.h"
#include "prepared_correction.h"
#include "source_corners.h"

using namespace Eckenrichter;
using PreparedDetail::FaultyPoint;

TEckenrichterPoint EckenrichterBilinear(const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    if (TargetCorners == nullptr)
        return FaultyPoint;
    return BilinearPoint<TExtended>(TargetCorners, U, V, ByteFull, RoundTowardZero);
}

TEckenrichterPoint EckenrichterBarycentric(const TEckenrichterPoint SourceCorners[4],
                                           const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    if (SourceCorners == nullptr || TargetCorners == nullptr)
        return FaultyPoint;
    return BarycentricPoint<TExtended>(SourceCorners, TargetCorners, U, V, RoundTowardZero);
}

TEckenrichterSourceCheck EckenrichterCheckSourceCorners(const TEckenrichterPoint SourceCorners[4])
{
    if (SourceCorners == nullptr)
        return {ECKENRICHTER_NULL_POINTER, ECKENRICHTER_NO_CORNER};
    return CheckSourceCorners(SourceCorners, ECKENRICHTER_BYTE_RAW_SIZE);
}
