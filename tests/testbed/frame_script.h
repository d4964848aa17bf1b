// A umockdev script that plays touches into an emulated event node as the
// kernel delivers them: each frame (the events up to its SYN_REPORT) in one
// write, so that a reader never finds half of one, and of a touch made up
// here each value only where it changed. The play waits for a line written
// to the node, which the reader writes once it is ready (umockdev starts
// the script with the testbed; until a reader reads, the terminal behind
// the node fills and then splits events). Then a single-sample touch at
// each tap given (a tap of the calibration played alone, at its median
// reading), then every event of the recording, a frame each millisecond.
// The events' times start at StartMicroseconds on CLOCK_MONOTONIC, the
// clock a kernel device stamps them with for libinput, and keep the
// recording's spacing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/testbed/recorded_device.h"

struct TReading {
    int32_t FX;
    int32_t FY;
};

// The touches of the play: every contact, the taps' included, and those of
// the first slot (all of them on a single-touch device).
struct TTouchCount {
    int32_t FAll = 0;
    int32_t FFirstSlot = 0;
};

struct TFrameScript {
    std::string FText;
    // The same play as the reader receives it: its struct input_event, times
    // and all.
    std::string FEvents;
    TTouchCount FTouches;
};

TFrameScript FrameScript(const TRecordedDevice& Device, const std::vector<TReading>& Taps, int64_t StartMicroseconds);
