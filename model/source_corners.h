// Whether four measured raw corners can be the source of the barycentric
// mapping. A calibration records the raw reading at four targets on the
// screen; the readings must span a proper quadrilateral, in any rotation or
// mirrored, since panels are mounted either way.
#pragma once

#include "portable_mapping.h"

namespace Eckenrichter {

using TSourceCheck = TEckenrichterSourceCheck;

// The first fault found, in the order of the C header's faults and, within
// one fault, in corner order: a corner outside 0..RawSize-1
// (ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE), two equal corners, named by the
// last of them, or else a corner on one line with its two neighbours
// (ECKENRICHTER_SOURCE_ON_ONE_LINE),
// edges LO-RO and RU-LU or RO-RU and LU-LO that cross
// (ECKENRICHTER_SOURCE_CROSSING, no single corner), an inward bend
// (ECKENRICHTER_SOURCE_NOT_CONVEX). RawSize is at most 32768.
TSourceCheck CheckSourceCorners(const TPoint* SourceCorners, int32_t RawSize);

}  // namespace Eckenrichter
