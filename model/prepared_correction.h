// The correction prepared once for a setup, then applied to many raw points:
// what depends only on the calibration is worked out beforehand, and each
// point's result is formed in fixed point wherever that decides it. Where it
// could not, the reference decides. Each method's C calls live in a file of
// their own (prepared_bilinear, prepared_barycentric, prepared_perspective);
// prepared_correction.cpp holds EckenrichterPrepare and EckenrichterCorrect,
// which choose the method at run time; here, what they all share.
//
// With the files of the reference (extended, portable_mapping,
// source_corners, perspective, wide_integer) and stored_single, this
// depends on nothing but <stdint.h>; C++17. Each file that defines a C call
// defines ECKENRICHTER_C_IMPLEMENTATION before it includes anything
// (eckenrichter_c.h says why).
#pragma once

#include "portable_mapping.h"
#include "source_corners.h"

namespace Eckenrichter::PreparedDetail {

enum TPath : int32_t {
    // Also what a correction that was never prepared holds: zero.
    PathFaulty = 0,
    PathBilinear,
    PathBarycentric,
    PathPerspective,
};

constexpr TPoint FaultyPoint{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT};
constexpr int32_t TPoint::*Axes[] = {&TPoint::X, &TPoint::Y};

// Copies Setup into Correction, which maps every point to the faulty result
// until the method's preparation sets its path, and checks what every
// method needs, in the header's order: that neither pointer is NULL, that
// Setup.Method is Method, the rounding, the raw size and the source
// corners.
TSourceCheck AcceptSetup(const TEckenrichterSetup* Setup, int32_t Method, TEckenrichterCorrection* Correction);

inline int32_t Clamp(int32_t Value, int32_t Last)
{
    return Value < 0 ? 0 : Value > Last ? Last : Value;
}

}  // namespace Eckenrichter::PreparedDetail
