// The setting the calibrator writes on standard output, through the same
// writers as eckenrichter-table.
#pragma once

#include <string>

#include "calibrate/calibrate_options.h"
#include "calibrate/calibration_record.h"
#include "stacks/stack_fit.h"

// False with one line in Error where the format cannot hold the
// calibration (tslib's integers).
bool SettingText(const TCalibrateOptions& Options, const TCalibrationRecord& Record, const TStackFit& Fit,
                 std::string& Text, std::string& Error);

// The correction's options as eckenrichter-table and eckenrichter-filter
// take them, every one spelled out: --raw-size, --method, --rounding,
// --source-corners, --corners.
std::string CorrectionOptions(const TEckenrichterSetup& Setup);
