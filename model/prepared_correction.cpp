/*
 * Checks and copies a setup, and sends preparing and correcting calls on to the chosen method. The
 * bilinear and barycentric prepare functions call AcceptSetup first, then fill in their own
 * constants and set Path last. EckenrichterCorrect dispatches on that Path, so a correction must
 * be prepared before points go through it.
 */
#define ECKENRICHTER_C_IMPLEMENTATION
#include "prepared_correction.h"

namespace Eckenrichter::PreparedDetail {

// Member by member: a copy of the whole struct would call memcpy, which a
// bare core may not have.
TSourceCheck AcceptSetup(const TEckenrichterSetup* Setup, int32_t Method, TEckenrichterCorrection* Correction)
{
    if (Correction == nullptr)
        return {ECKENRICHTER_NULL_POINTER, ECKENRICHTER_NO_CORNER};
    // Set ahead of the remaining checks, so that a refused setup, even a null one, leaves a
    // correction for which EckenrichterCorrect gives FaultyPoint.
    Correction->Path = PathFaulty;
    if (Setup == nullptr)
        return {ECKENRICHTER_NULL_POINTER, ECKENRICHTER_NO_CORNER};
    Correction->Setup.Method = Setup->Method;
    Correction->Setup.Rounding = Setup->Rounding;
    Correction->Setup.RawSize = Setup->RawSize;
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Correction->Setup.SourceCorners[Corner] = Setup->SourceCorners[Corner];
        Correction->Setup.TargetCorners[Corner] = Setup->TargetCorners[Corner];
    }
    // The first fault found is returned. The setup is already copied here, so Setup.Method says
    // nothing about whether it was accepted; Path does.
    if (Setup->Method != Method)
        return {ECKENRICHTER_UNKNOWN_METHOD, ECKENRICHTER_NO_CORNER};
    if (Setup->Rounding != ECKENRICHTER_TRUNCATE && Setup->Rounding != ECKENRICHTER_NEAREST)
        return {ECKENRICHTER_UNKNOWN_ROUNDING, ECKENRICHTER_NO_CORNER};
    if (Setup->RawSize < ECKENRICHTER_RAW_SIZE_MIN || Setup->RawSize > ECKENRICHTER_RAW_SIZE_MAX)
        return {ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, ECKENRICHTER_NO_CORNER};
    // Target corners go unchecked here, and bilinear tests for its raw square after this returns.
    return CheckSourceCorners(Setup->SourceCorners, Setup->RawSize);
}

}  // namespace Eckenrichter::PreparedDetail

using namespace Eckenrichter;
using namespace Eckenrichter::PreparedDetail;

TEckenrichterSourceCheck EckenrichterPrepare(const TEckenrichterSetup* Setup, TEckenrichterCorrection* Correction)
{
    // A null Setup has no method to read: bilinear's AcceptSetup call then reports the null
    // pointer.
    switch (Setup == nullptr ? ECKENRICHTER_BILINEAR : Setup->Method) {
    case ECKENRICHTER_BILINEAR:
        return EckenrichterPrepareBilinear(Setup, Correction);
    case ECKENRICHTER_BARYCENTRIC:
        return EckenrichterPrepareBarycentric(Setup, Correction);
    case ECKENRICHTER_PERSPECTIVE:
        return EckenrichterPreparePerspective(Setup, Correction);
    default:
        // Setup->Method is none of the three, so not bilinear: refused as
        // unknown.
        return AcceptSetup(Setup, ECKENRICHTER_BILINEAR, Correction);
    }
}

TEckenrichterPoint EckenrichterCorrect(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    // A null Correction falls to the default case without being read.
    switch (Correction == nullptr ? PathFaulty : Correction->Path) {
    case PathBilinear:
        return EckenrichterCorrectBilinear(Correction, U, V);
    case PathBarycentric:
        return EckenrichterCorrectBarycentric(Correction, U, V);
    case PathPerspective:
        return EckenrichterCorrectPerspective(Correction, U, V);
    default:
        return FaultyPoint;
    }
}
