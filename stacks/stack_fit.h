// What the settings, the fit report and the picture take from one
// calibration: the device's raw readings, the samples among them, the chosen
// method's results there, and the stacks' settings fitted to them; or the
// settings fitted to a calibration's taps.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/eckenrichter_c.h"
#include "stacks/affine_fit.h"
#include "stacks/device_axes.h"
#include "stacks/perspective_map.h"
#include "stacks/raw_samples.h"
#include "stacks/stack_settings.h"

struct TStackSettings {
    // The fitted maps, from the device's readings to pixels.
    TAffineMap FAffine;
    TProjectiveMap FProjective;
    // The settings, each on the device's readings in its stack's
    // normalisation.
    TLibinputMatrix FLibinput;
    TXTransformMatrix FXTransform;
    // None where tslib's integers cannot hold the calibration.
    std::optional<TPointercal> FPointercal;
};

// The settings fitted to a table, and the table.
struct TStackFit : TStackSettings {
    TRawReadings FReadings;
    // Raw readings, 0..FReadings.RawMaximum().
    TRawSamples FSamples;
    // The chosen method's results at the samples, unclamped.
    std::vector<TEckenrichterPoint> FTable;
};

// Raw readings 0..RawSize-1 stand for the device's whole axis range.
TDeviceAxes RawSquareAxes(int32_t RawSize);

// The fit of a setup that EckenrichterPrepare finds usable, for a device
// whose raw readings are the raw square's (RawSquareAxes).
TStackFit FitStacks(const TEckenrichterSetup& Setup, TScreenSize Screen);

// The fit for a device whose raw readings are Readings: its samples are the
// raw readings the device can give (0..RawMaximum on each axis, every point
// up to 256 per axis, an even grid above), and the settings are for the
// device's own axes, minimum and range. The affine settings are the
// least-squares fit to the setup's results there, the X server's the
// projective map through its four corners, onto the target corners plus
// half a pixel when it rounds to the nearest (the stacks take the pixel a
// position falls in). Setup.RawSize is Readings.RawSize(), and each axis
// gives two raw readings or more.
TStackFit FitStacks(const TEckenrichterSetup& Setup, TScreenSize Screen, const TRawReadings& Readings);

// A calibration's tap: the device's reading, and the position on the screen
// where a setting should put it.
struct TAimedTap {
    TEckenrichterPoint FDevice;
    TScreenPosition FAim;
};

// The settings fitted by least squares to Taps, four or more, whose first
// four are the corners LO, RO, RU, LU, their raw readings usable corners as
// EckenrichterCheckSourceCorners checks them: the affine settings from the
// map that leaves the least sum of squared distances from the aims, the X
// server's from the projective map that does (FitProjective, from the map
// through the four corners).
TStackSettings FitStacksToTaps(std::span<const TAimedTap> Taps, TScreenSize Screen, const TRawReadings& Readings);
