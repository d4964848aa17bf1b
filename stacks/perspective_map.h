// The projective map that carries four raw corners onto four screen
// positions: the map behind the X server's setting, which divides by its
// third row.
#pragma once

#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"

// (x, y) = (F[0] . (u, v, 1), F[1] . (u, v, 1)) / F[2] . (u, v, 1), in
// pixels, from the raw reading (u, v).
struct TProjectiveMap {
    double F[3][3];
};

// The map through Source[i] -> Target[i] for the corners LO, RO, RU, LU, in
// double in a fixed order. Source must be usable corners (no three on one
// line), as EckenrichterPrepare checks them.
TProjectiveMap PerspectiveThroughCorners(const TEckenrichterPoint Source[4], const TScreenPosition Target[4]);
