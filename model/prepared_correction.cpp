#include "prepared_correction.h"

namespace Eckenrichter {

namespace PreparedDetail {

// Member by member: a copy of the whole struct would call memcpy, which a
// bare core may not have.
TSourceCheck AcceptSetup(const TEckenrichterSetup& Setup, int32_t Method, TEckenrichterCorrection& Correction)
{
    Correction.Setup.Method = Setup.Method;
    Correction.Setup.Rounding = Setup.Rounding;
    Correction.Setup.RawSize = Setup.RawSize;
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Correction.Setup.SourceCorners[Corner] = Setup.SourceCorners[Corner];
        Correction.Setup.TargetCorners[Corner] = Setup.TargetCorners[Corner];
    }
    Correction.Path = PathFaulty;
    if (Setup.Method != Method)
        return {ECKENRICHTER_UNKNOWN_METHOD, ECKENRICHTER_NO_CORNER};
    if (Setup.Rounding != ECKENRICHTER_TRUNCATE && Setup.Rounding != ECKENRICHTER_NEAREST)
        return {ECKENRICHTER_UNKNOWN_ROUNDING, ECKENRICHTER_NO_CORNER};
    if (Setup.RawSize < ECKENRICHTER_RAW_SIZE_MIN || Setup.RawSize > ECKENRICHTER_RAW_SIZE_MAX)
        return {ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, ECKENRICHTER_NO_CORNER};
    return CheckSourceCorners(Setup.SourceCorners, Setup.RawSize);
}

}  // namespace PreparedDetail

using namespace PreparedDetail;

TSourceCheck Prepare(const TEckenrichterSetup& Setup, TEckenrichterCorrection& Correction)
{
    switch (Setup.Method) {
    case ECKENRICHTER_BILINEAR:
        return PrepareBilinear(Setup, Correction);
    case ECKENRICHTER_BARYCENTRIC:
        return PrepareBarycentric(Setup, Correction);
    case ECKENRICHTER_PERSPECTIVE:
        return PreparePerspective(Setup, Correction);
    default:
        // Setup.Method is none of the three, so not bilinear: refused as
        // unknown.
        return AcceptSetup(Setup, ECKENRICHTER_BILINEAR, Correction);
    }
}

TPoint Correct(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    switch (Correction.Path) {
    case PathBilinear:
        return CorrectBilinear(Correction, U, V);
    case PathBarycentric:
        return CorrectBarycentric(Correction, U, V);
    case PathPerspective:
        return CorrectPerspective(Correction, U, V);
    default:
        return FaultyPoint;
    }
}

}  // namespace Eckenrichter
