// The touch device's axes and the screen, as Linux's input stacks see them.
#pragma once

#include <cstdint>

#include "model/eckenrichter_c.h"

// One axis of the device as the kernel reports it (struct input_absinfo):
// readings Minimum..Maximum.
struct TDeviceAxis {
    int32_t FMinimum;
    int32_t FMaximum;

    // maximum - minimum + 1, by which libinput and the X server normalise
    // a reading: (reading - minimum) / range runs from 0 to just below 1.
    double Range() const { return static_cast<double>(FMaximum) - FMinimum + 1; }

    // The reading that a stack without calibration takes to Pixel of a
    // screen side of Side pixels: libinput scales a reading to
    // (reading - minimum) * Side / Range() and takes the pixel it falls in.
    // Of the readings in that pixel the one nearest its centre, the upper of
    // two, so that the X server under the libinput X driver, whose scale is
    // 65535/65536 of libinput's, lands there too wherever the axis has two
    // readings per pixel; where no reading falls in the pixel (an axis
    // coarser than the screen), the reading nearest its centre. A pixel off
    // the screen gives the nearer end of the axis. Side is at least 1.
    int32_t ReadingAtPixel(int32_t Pixel, int32_t Side) const;
};

struct TDeviceAxes {
    TDeviceAxis FX;
    TDeviceAxis FY;
};

// Raw readings as a device gives them to the correction: per axis
// (reading - minimum) >> FShift, FShift the least that brings the larger
// axis's range (maximum - minimum + 1) within 32768. An axis whose maximum
// lies below its minimum counts as the one reading at its minimum.
struct TRawReadings {
    TDeviceAxes FAxes;
    int32_t FShift;

    // The correction's raw size: the larger axis range >> FShift, rounded up.
    int32_t RawSize() const;
    // The largest raw reading the device can give on each axis.
    TEckenrichterPoint RawMaximum() const;
    // The device reading whose raw reading is Raw, (Raw << FShift) + minimum:
    // the lowest of the 2^FShift readings that share Raw. Beyond 32-bit
    // integers it stops at their edge, as does RawReading, for readings
    // far outside the axes.
    TEckenrichterPoint DeviceReading(TEckenrichterPoint Raw) const;
    TEckenrichterPoint RawReading(TEckenrichterPoint Device) const;
};

TRawReadings RawReadingsOf(const TDeviceAxes& Axes);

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

// A raw reading, continuous, and the position on the screen that a fit
// aims to carry it to.
struct TAimedReading {
    double FU;
    double FV;
    TScreenPosition FAim;
};
