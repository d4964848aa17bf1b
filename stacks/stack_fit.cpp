#include "stacks/stack_fit.h"

#include "stacks/affine_fit.h"
#include "stacks/method_results.h"
#include "stacks/perspective_map.h"

TDeviceAxes RawSquareAxes(int32_t RawSize)
{
    return {{0, RawSize - 1}, {0, RawSize - 1}};
}

TStackFit FitStacks(const TEckenrichterSetup& Setup, TScreenSize Screen)
{
    TRawSamples Samples(Setup.RawSize);
    std::vector<TEckenrichterPoint> Table = *MethodResults(Setup, Samples);
    const TDeviceAxes Axes = RawSquareAxes(Setup.RawSize);
    const TAffineMap Affine = FitAffine(Samples, Table);
    const double Offset = Setup.Rounding == ECKENRICHTER_NEAREST ? 0.5 : 0.0;
    TScreenPosition Targets[4];
    for (int Corner = 0; Corner < 4; ++Corner)
        Targets[Corner] = {Setup.TargetCorners[Corner].X + Offset, Setup.TargetCorners[Corner].Y + Offset};
    const TProjectiveMap Projective = PerspectiveThroughCorners(Setup.SourceCorners, Targets);
    const std::optional<TPointercal> Pointercal = PointercalOf(Affine, SampleCentroid(Samples), Axes, Screen);
    return {std::move(Samples), std::move(Table), LibinputMatrixOf(Affine, Axes, Screen),
            XTransformOf(Projective, Axes, Screen), Pointercal};
}
