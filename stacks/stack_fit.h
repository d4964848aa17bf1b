// What the settings, the fit report and the picture take from one
// calibration: the raw samples, the chosen method's results there, and the
// stacks' settings fitted to them.
#pragma once

#include <optional>
#include <vector>

#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"
#include "stacks/raw_samples.h"
#include "stacks/stack_settings.h"

struct TStackFit {
    TRawSamples FSamples;
    // The chosen method's results at the samples, unclamped.
    std::vector<TEckenrichterPoint> FTable;
    TLibinputMatrix FLibinput;
    TXTransformMatrix FXTransform;
    // None where tslib's integers cannot hold the calibration.
    std::optional<TPointercal> FPointercal;
};

// Raw readings 0..RawSize-1 stand for the device's whole axis range.
TDeviceAxes RawSquareAxes(int32_t RawSize);

// The fit of a setup that EckenrichterPrepare finds usable: the affine
// settings are the least-squares fit to its results, the X server's the
// projective map through its four corners, onto the target corners plus
// half a pixel when it rounds to the nearest (the stacks take the pixel a
// position falls in).
TStackFit FitStacks(const TEckenrichterSetup& Setup, TScreenSize Screen);
