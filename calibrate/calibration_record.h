// What a finished calibration holds: the device, the screen, the taps taken
// and refused, and the correction's setup made of them; and what a finished
// check holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calibrate/taps/calibration_session.h"
#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"

struct TCalibrationRecord {
    std::string FDeviceName;
    TRawReadings FReadings;
    TScreenSize FScreen;
    // The four corner taps as source corners, their crosses as target
    // corners, rounded to the nearest pixel: a tap at a corner's reading
    // lands on its cross.
    TEckenrichterSetup FSetup;
    std::vector<TTakenTap> FTaken;
    std::vector<TRefusal> FRefusals;
};

// A check of the calibration in place: where the stack as it is now put
// each tap taken.
struct TCheckRecord {
    // The device's name; empty for the touches a window received.
    std::string FDeviceName;
    TScreenSize FScreen;
    // The stack and its settings, as the report names them.
    std::string FStack;
    // A recording's readings, whose taps the report gives as raw taps; none
    // where the taps are pixels (a window's touches, libinput's).
    std::optional<TRawReadings> FReadings;
    std::vector<TTakenTap> FTaken;
    // Where the stack put each tap taken.
    std::vector<TEckenrichterPoint> FLanded;
    std::vector<TRefusal> FRefusals;
};

TEckenrichterSetup SetupOfTaps(int32_t Method, int32_t RawSize, const std::vector<TTakenTap>& Taken);
