// The numbers of each Linux input stack's setting, from the fitted maps, in
// each stack's own normalisation. The axes are the device's as the kernel
// reports them, each with its own minimum and range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "stacks/affine_fit.h"
#include "stacks/device_axes.h"
#include "stacks/perspective_map.h"

// LIBINPUT_CALIBRATION_MATRIX: the first two rows of the matrix on
// normalised readings, (reading - minimum) / range per axis, whose result
// libinput scales back to device units and then to the screen.
using TLibinputMatrix = std::array<double, 6>;

// The X server's "Coordinate Transformation Matrix": nine numbers, row by
// row, on normalised readings, as the libinput X driver hands them over.
using TXTransformMatrix = std::array<double, 9>;

// tslib's pointercal: x = (a2 + a0 u + a1 v) / a6 and y = (a5 + a3 u + a4 v)
// / a6 in 32-bit integers on raw readings, and the screen's size.
struct TPointercal {
    std::array<int32_t, 7> FCoefficients;
    int32_t FWidth;
    int32_t FHeight;
};

// libinput truncates the calibrated reading to whole device units before it
// scales it to the screen: the matrix adds half a unit, so that the
// truncation rounds.
TLibinputMatrix LibinputMatrixOf(const TAffineMap& Map, const TDeviceAxes& Axes, TScreenSize Screen);

TXTransformMatrix XTransformOf(const TProjectiveMap& Map, const TDeviceAxes& Axes, TScreenSize Screen);

// Where the touchscreen's output lies in an X desktop of several monitors.
struct TDesktopPlacement {
    int32_t FX;            // the screen's top left corner in the desktop
    int32_t FY;
    TScreenSize FDesktop;  // the whole desktop
};

// The matrix for a desktop: the X server scales normalised coordinates to the
// whole desktop, so the screen's part of it is placed at Placement. Map gives
// pixels of the screen, as for one monitor; Screen, its size, names the part
// of the desktop the map fills and takes no part in the numbers.
TXTransformMatrix XTransformOf(const TProjectiveMap& Map, const TDeviceAxes& Axes, TScreenSize Screen,
                               const TDesktopPlacement& Placement);

// ts_calibrate's divisor, 65536, and the slopes rounded to it; the constants
// follow the rounded slopes through Centroid, where the least-squares map
// meets the table's mean. None when a coefficient, or a sum tslib forms at a
// reading within Axes, passes 32-bit integers.
std::optional<TPointercal> PointercalOf(const TAffineMap& Map, TScreenPosition Centroid, const TDeviceAxes& Axes,
                                        TScreenSize Screen);
