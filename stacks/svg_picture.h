// The correction as a picture that a person can look at, in SVG: the raw
// square's grid lines every 1/16 as the method carries them onto the screen,
// the screen's rectangle, the target corners LO, RO, RU, LU, and where the
// raw readings at them land uncorrected (stretched over the screen). With
// distances, the distance the libinput setting leaves as colour, with its
// scale. The larger side of the picture is 1000 pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"
#include "stacks/raw_samples.h"

struct TPictureDistances {
    const TRawSamples& FSamples;
    // The squared distance at each sample, in pixels (ModelDistances).
    const std::vector<int64_t>& FSquared;
};

// Setup must be usable (EckenrichterPrepare).
std::string SvgPicture(const TEckenrichterSetup& Setup, TScreenSize Screen, const TPictureDistances* Distances);
