#include "eckenrichter_c.h"

#include "portable_mapping.h"
#include "prepared_correction.h"
#include "source_corners.h"

using namespace Eckenrichter;

TEckenrichterSourceCheck EckenrichterPrepare(const TEckenrichterSetup* Setup, TEckenrichterCorrection* Correction)
{
    return Prepare(*Setup, *Correction);
}

TEckenrichterPoint EckenrichterCorrect(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    return Correct(*Correction, U, V);
}

TEckenrichterSourceCheck EckenrichterPrepareBilinear(const TEckenrichterSetup* Setup,
                                                     TEckenrichterCorrection* Correction)
{
    return PrepareBilinear(*Setup, *Correction);
}

TEckenrichterPoint EckenrichterCorrectBilinear(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    return CorrectBilinear(*Correction, U, V);
}

TEckenrichterSourceCheck EckenrichterPrepareBarycentric(const TEckenrichterSetup* Setup,
                                                        TEckenrichterCorrection* Correction)
{
    return PrepareBarycentric(*Setup, *Correction);
}

TEckenrichterPoint EckenrichterCorrectBarycentric(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    return CorrectBarycentric(*Correction, U, V);
}

TEckenrichterSourceCheck EckenrichterPreparePerspective(const TEckenrichterSetup* Setup,
                                                        TEckenrichterCorrection* Correction)
{
    return PreparePerspective(*Setup, *Correction);
}

TEckenrichterPoint EckenrichterCorrectPerspective(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    return CorrectPerspective(*Correction, U, V);
}

TEckenrichterPoint EckenrichterBilinear(const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    return BilinearPoint<TExtended>(TargetCorners, U, V, ByteFull, RoundTowardZero);
}

TEckenrichterPoint EckenrichterBarycentric(const TEckenrichterPoint SourceCorners[4],
                                           const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
{
    return BarycentricPoint<TExtended>(SourceCorners, TargetCorners, U, V, RoundTowardZero);
}

TEckenrichterSourceCheck EckenrichterCheckSourceCorners(const TEckenrichterPoint SourceCorners[4])
{
    return CheckSourceCorners(SourceCorners, ECKENRICHTER_BYTE_RAW_SIZE);
}
