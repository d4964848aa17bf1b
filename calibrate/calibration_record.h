// What a finished calibration holds: the device, the screen, the taps taken
// and refused, and the correction's setup made of them.
#pragma once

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

TEckenrichterSetup SetupOfTaps(int32_t Method, int32_t RawSize, const std::vector<TTakenTap>& Taken);
