#include "model/mapping.h"

// Integer arithmetic only: the results are the same on every CPU, and the
// caller's floating-point state is neither read nor changed.
using namespace Eckenrichter;

void MapBilinear(TCalibration& State)
{
    const TBytePoint P = State.FSourcePoint;
    State.FCorrectedPoint = BilinearPoint<TExtended>(State.FTargetCorners.data(), P.X, P.Y, ByteFull, RoundTowardZero);
}

void MapBarycentric(TCalibration& State)
{
    const TBytePoint P = State.FSourcePoint;
    State.FCorrectedPoint = BarycentricPoint<TExtended>(State.FSourceCorners.data(), State.FTargetCorners.data(), P.X,
                                                        P.Y, RoundTowardZero);
}

void MapByMethodIndex(TCalibration& State, int32_t Index)
{
    switch (Index) {
    case MethodBilinear: MapBilinear(State); break;
    case MethodBarycentric: MapBarycentric(State); break;
    default: break;
    }
}
