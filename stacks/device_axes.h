// The touch device's axes and the screen, as Linux's input stacks see them.
#pragma once

#include <cstdint>

// One axis of the device as the kernel reports it (struct input_absinfo):
// readings Minimum..Maximum.
struct TDeviceAxis {
    int32_t FMinimum;
    int32_t FMaximum;

    // maximum - minimum + 1, by which libinput and the X server normalise
    // a reading: (reading - minimum) / range runs from 0 to just below 1.
    double Range() const { return static_cast<double>(FMaximum) - FMinimum + 1; }
};

struct TDeviceAxes {
    TDeviceAxis FX;
    TDeviceAxis FY;
};

// The screen in pixels: x runs 0..Width-1, y 0..Height-1.
struct TScreenSize {
    int32_t FWidth;
    int32_t FHeight;
};

// A position on the screen, in pixels: pixel x covers x..x+1.
struct TScreenPosition {
    double FX;
    double FY;
};
