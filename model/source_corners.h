// Whether four measured raw corners can be the source of the barycentric
// mapping. A calibration records the raw reading at four targets on the
// screen; the readings must span a proper quadrilateral, in any rotation or
// mirrored, since panels are mounted either way.
#pragma once

#include "portable_mapping.h"

enum TSourceCornersFault : int {
    SourceCornersUsable,
    // A reading the raw square cannot hold (0..255 per axis).
    SourceCornerOutsideRawSquare,
    // The corner and its two neighbours lie on one line: their triangle has
    // zero area (two equal corners are a case of it).
    SourceCornersOnOneLine,
    // The edges LO-RO and RU-LU, or RO-RU and LU-LO, cross.
    SourceCornersCrossing,
    // The quadrilateral bends inward at the corner.
    SourceCornersNotConvex,
};

struct TSourceCornersCheck {
    TSourceCornersFault Fault;
    // Where the fault lies; CornerLO for faults of no single corner.
    TCorner Corner;
};

// The first fault found, in the order of the faults above and, within one
// fault, in corner order.
TSourceCornersCheck CheckSourceCorners(const TPoint* SourceCorners);
