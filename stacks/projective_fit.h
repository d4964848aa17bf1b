// The projective map from raw readings to the screen that leaves the least
// sum of squared distances on the screen between where it carries each
// reading and that reading's aim: the map behind the X server's setting,
// fitted to every tap of a calibration. The distance is the geometric one,
// in pixels, not the algebraic error of a linear solution, which weighs each
// reading by its distance from the map's horizon.
#pragma once

#include <span>

#include "stacks/device_axes.h"
#include "stacks/perspective_map.h"

// Levenberg-Marquardt from Start over a fixed number of steps, each taken
// only where it lessens the sum: the result leaves no more than Start, up to
// the rounding of the numbers. In double in a fixed order, the same bits on
// every CPU. Four readings or more, not all on one line, and Start finite,
// as the map through four of them is.
TProjectiveMap FitProjective(std::span<const TAimedReading> Readings, const TProjectiveMap& Start);
