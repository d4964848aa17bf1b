#include "model/mapping.h"

// Integer arithmetic only: the results are the same on every CPU, and the
// caller's floating-point state is neither read nor changed.
void MapBilinear(TCalibration& State)
{
    State.FCorrectedPoint = BilinearPoint<TExtended>(State.FTargetCorners.data(), State.FSourcePoint);
}

void MapBarycentric(TCalibration& State)
{
    State.FCorrectedPoint =
        BarycentricPoint<TExtended>(State.FSourceCorners.data(), State.FTargetCorners.data(), State.FSourcePoint);
}

void MapByMethodIndex(TCalibration& State, int32_t Index)
{
    switch (Index) {
    case MethodBilinear: MapBilinear(State); break;
    case MethodBarycentric: MapBarycentric(State); break;
    default: break;
    }
}
