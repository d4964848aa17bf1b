// The perspective method: the projective map that carries the four source
// corners onto the four target corners, as tilted projectors and cameras
// looking at a screen produce it, evaluated exactly in integers. Its results
// are the exact value of the map at the raw point, truncated or rounded:
// the same on every CPU.
//
// With extended, wide_integer and source_corners, this depends on nothing
// but <stdint.h>; C++17.
#pragma once

#include "portable_mapping.h"
#include "source_corners.h"
#include "wide_integer.h"

namespace Eckenrichter {

// Target corners the map can take: within +-2^24 on both axes
// (ECKENRICHTER_TARGET_OUT_OF_RANGE), no three on one line
// (ECKENRICHTER_TARGET_ON_ONE_LINE), each checked in corner order.
TSourceCheck CheckPerspectiveTargets(const TPoint* TargetCorners);

// The map as a matrix of integers, each kept as its limbs, as the C
// correction holds it: rows x, y and the divisor w, each the coefficients of
// (U, V, 1); (U, V) lands at (x / w, y / w).
using TProjectiveMap = uint32_t[3][3][TWideInteger::Limbs];

// For source corners that pass CheckSourceCorners with a raw size up to
// 32768, and targets that pass CheckPerspectiveTargets.
void PrepareProjectiveMap(const TPoint* SourceCorners, const TPoint* TargetCorners, TProjectiveMap& Map);

// Where (U, V) lands, each 0..32767. A coordinate outside the 32-bit range,
// or a point the map sends to infinity, gives -2^31, what the x87 stores for
// an integer out of range.
TPoint ProjectivePoint(const TProjectiveMap& Map, int32_t U, int32_t V, TRounding Rounding);

// One coordinate of it: x for Axis 0, y for 1.
int32_t ProjectiveAxis(const TProjectiveMap& Map, int Axis, int32_t U, int32_t V, TRounding Rounding);

}  // namespace Eckenrichter
