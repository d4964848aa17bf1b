// The report on standard error, as a user reads it: at each cross the
// distance in pixels that each model leaves, then the largest and the RMS
// distance over the crosses that only measure, and every tap refused.
#pragma once

#include <string>

#include "calibrate/calibration_record.h"
#include "stacks/stack_fit.h"

// Fit is FitStacks of the record's setup, screen and readings.
std::string CalibrationReport(const TCalibrationRecord& Record, const TStackFit& Fit);
