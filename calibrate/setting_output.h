// The setting the calibrator writes on standard output, through the same
// writers as eckenrichter-table.
#pragma once

#include <string>

#include "calibrate/calibrate_options.h"
#include "calibrate/calibration_record.h"
#include "stacks/stack_fit.h"

// False with one line in Error where the format cannot name the device,
// the options' --device-name or else DeviceName, the device's own: the
// MatchProduct of --format xorg. Checked before the calibration starts.
bool SettingNamesDevice(const TCalibrateOptions& Options, const std::string& DeviceName, std::string& Error);

// False with one line in Error where the format cannot hold the
// calibration (tslib's integers) or name the device (SettingNamesDevice).
bool SettingText(const TCalibrateOptions& Options, const TCalibrationRecord& Record, const TStackSettings& Fit,
                 std::string& Text, std::string& Error);

// The correction's options as eckenrichter-table and eckenrichter-filter
// take them, every one spelled out: --raw-size, --method, --rounding,
// --source-corners, --corners.
std::string CorrectionOptions(const TEckenrichterSetup& Setup);
