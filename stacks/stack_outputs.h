// Where each input stack puts a raw reading with its setting: the pixel of
// the screen, computed as the stack's own source computes it, from the
// setting's numbers as the stack reads their text. The fit report takes
// these; a test checks them against its own reading of the sources.
#pragma once

#include <array>

#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"
#include "stacks/stack_settings.h"

// libinput 1.x: src/evdev.c evdev_device_calibrate builds the matrix from
// float matrices, each product summed in double and stored as float
// (src/util-matrix.h matrix_mult); src/evdev-fallback.c applies it to a
// touch with matrix_mult_vec, in float, truncated to int device units; the
// compositor scales that to the screen with
// libinput_event_touch_get_x_transformed, (x - minimum) * width / range in
// double, and takes the pixel the position falls in.
class TLibinputOutput {
public:
    TLibinputOutput(const TLibinputMatrix& Matrix, const TDeviceAxes& Axes, TScreenSize Screen);
    TEckenrichterPoint Pixel(int32_t U, int32_t V) const;
    // The reading after the matrix, in device units, which the libinput X
    // driver hands on to the X server.
    TEckenrichterPoint Calibrated(int32_t U, int32_t V) const;

private:
    std::array<std::array<float, 3>, 3> FMatrix;
    // libinput leaves the identity out (matrix_is_identity).
    bool FApplies;
    TDeviceAxes FAxes;
    TScreenSize FScreen;
};

// The X server under the libinput X driver (xf86-input-libinput): the
// driver passes a touch as libinput_event_touch_get_x_transformed(event,
// 0xffff) on axes of 0..0xffff; dix/devices.c DeviceSetTransform scales the
// float matrix by the axes' range, 0x10000, in double (pixman); dix/
// getevents.c transformAbsolute applies it projectively
// (pixman_f_transform_point), clipAbsolute clips to the axis, and
// scale_to_desktop scales to the desktop, all monitors, whose pixel is the
// position truncated (event_set_root_coordinates). Under RandR the desktop
// is one screen from 0, so that the root position is the desktop's.
class TXServerOutput {
public:
    // The desktop is the one screen.
    TXServerOutput(const TXTransformMatrix& Matrix, const TDeviceAxes& Axes, TScreenSize Screen);
    // A matrix placed in a desktop of several monitors (XTransformOf with a
    // placement).
    TXServerOutput(const TXTransformMatrix& Matrix, const TDeviceAxes& Axes, const TDesktopPlacement& Placement);
    // The pixel of the desktop.
    TEckenrichterPoint Pixel(int32_t U, int32_t V) const;
    // The pixel relative to the placed screen's top left corner; the server
    // clips to the desktop, not to the screen, so it may lie on a
    // neighbouring monitor.
    TEckenrichterPoint ScreenPixel(int32_t U, int32_t V) const;

private:
    double FMatrix[3][3];
    TDeviceAxes FAxes;
    TDesktopPlacement FPlacement;
};

// tslib's plugins/linear.c linear_read: (a2 + a0 u + a1 v) / a6 in int,
// truncated toward zero, then scaled from the pointercal's screen to the
// framebuffer's, here the same.
class TTslibOutput {
public:
    explicit TTslibOutput(const TPointercal& Pointercal);
    TEckenrichterPoint Pixel(int32_t U, int32_t V) const;

private:
    TPointercal FPointercal;
};
