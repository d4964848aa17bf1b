// The report on standard error, as a user reads it: at each cross the
// distance in pixels that each model leaves, then the largest and the RMS
// distance over the crosses that only measure; the same for the stacks with
// each measuring tap left out of their fits; and every tap refused. The
// verdict's sentence (calibration_verdict.h) ends it. A check's report is
// the same for the stack as it is now.
#pragma once

#include <string>

#include "calibrate/calibration_figures.h"
#include "calibrate/calibration_record.h"

// Figures are CalibrationFigures of the record.
std::string CalibrationReport(const TCalibrationRecord& Record, const TCalibrationFigures& Figures);

// A check's report, the same table for the one stack as it is now, whose
// distances are CheckDistances of the record, over every cross.
std::string CheckReport(const TCheckRecord& Record, const std::vector<std::optional<double>>& Distances);
