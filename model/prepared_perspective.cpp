// The perspective method, prepared: the exact map through the four corners.
#include "perspective.h"
#include "prepared_correction.h"

namespace Eckenrichter {

using namespace PreparedDetail;

TSourceCheck PreparePerspective(const TEckenrichterSetup& Setup, TEckenrichterCorrection& Correction)
{
    TSourceCheck Check = AcceptSetup(Setup, ECKENRICHTER_PERSPECTIVE, Correction);
    if (Check.Fault == ECKENRICHTER_USABLE)
        Check = CheckPerspectiveTargets(Setup.TargetCorners);
    if (Check.Fault != ECKENRICHTER_USABLE)
        return Check;
    PrepareProjectiveMap(Setup.SourceCorners, Setup.TargetCorners, Correction.Prepared.Perspective.Map);
    Correction.Path = PathPerspective;
    return Check;
}

TPoint CorrectPerspective(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    if (Correction.Path != PathPerspective)
        return FaultyPoint;
    const int32_t Last = Correction.Setup.RawSize - 1;
    return ProjectivePoint(Correction.Prepared.Perspective.Map, Clamp(U, Last), Clamp(V, Last),
                           static_cast<TRounding>(Correction.Setup.Rounding));
}

}  // namespace Eckenrichter
