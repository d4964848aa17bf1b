// The affine map from raw readings to the screen that lies nearest a table, or
// a calibration's taps, in the least-squares sense: the map behind libinput's
// and tslib's settings.
#pragma once

#include <span>

#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"
#include "stacks/raw_samples.h"

// x = F[0][0] u + F[0][1] v + F[0][2] and y = F[1][0] u + F[1][1] v + F[1][2],
// in pixels, from the raw reading (u, v).
struct TAffineMap {
    double F[2][3];

    TScreenPosition At(double U, double V) const
    {
        return {F[0][0] * U + F[0][1] * V + F[0][2], F[1][0] * U + F[1][1] * V + F[1][2]};
    }
};

// The least-squares map from the samples to the centres of the pixels
// Results names, x + 1/2 and y + 1/2: the stacks take the pixel a position
// falls in, and the centre is where a truncated result's exact value lies on
// average, and where a rounded one's lies half a pixel before. Computed in
// double in a fixed order, the same bits on every CPU. The samples hold two
// readings or more on each axis.
TAffineMap FitAffine(const TRawSamples& Samples, std::span<const TEckenrichterPoint> Results);

// The least-squares map from each reading to its aim, the sum of the squared
// distances on the screen the least, in the same way. Three readings or more,
// not all on one line.
TAffineMap FitAffine(std::span<const TAimedReading> Readings);

// The mean raw reading of the samples, where a least-squares map meets the
// table's mean: tslib's rounded slopes keep the map there (PointercalOf).
TScreenPosition SampleCentroid(const TRawSamples& Samples);

// The mean of the readings, where their least-squares map meets the aims'
// mean.
TScreenPosition ReadingCentroid(std::span<const TAimedReading> Readings);
