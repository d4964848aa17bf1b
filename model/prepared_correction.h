// The correction prepared once for a setup, then applied to many raw points:
// what depends only on the calibration is worked out beforehand, the floats
// of the formulas are formed in integers, and the final sum in fixed point,
// which decides the result wherever the reference's own roundings could not
// move it across a boundary. Where they could, the reference decides.
//
// With the files of the reference (extended, portable_mapping,
// source_corners) and stored_single, this depends on nothing but
// <stdint.h>; C++17.
#pragma once

#include "portable_mapping.h"
#include "source_corners.h"

namespace Eckenrichter {

TSourceCheck Prepare(const TEckenrichterSetup& Setup, TEckenrichterCorrection& Correction);

// U and V are first clamped into the raw square.
TPoint Correct(const TEckenrichterCorrection& Correction, int32_t U, int32_t V);

}  // namespace Eckenrichter
