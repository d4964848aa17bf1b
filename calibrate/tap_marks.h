// What the window shows of the taps: after each one taken a mark where it
// landed, and once every cross is taken the result screen with where each
// model puts each tap. Made from the calibration's state; the window only
// draws them.
#pragma once

#include <string>
#include <vector>

#include "calibrate/calibration_figures.h"
#include "calibrate/calibration_record.h"
#include "calibrate/cross_display.h"
#include "calibrate/taps/calibration_session.h"

// A calibration's taps where the correction by Method, made of the corner
// taps, puts them; before the fourth corner is taken, at their crosses.
std::vector<TTapMark> CalibrationMarks(const TCalibrationSession& Session, int32_t Method, int32_t RawSize);

// A check's taps where its stack landed them, each with its distance.
std::vector<TTapMark> CheckMarks(const TCalibrationSession& Session);

// Every model's pixel for every tap, with their legend; in a check, with
// its distance. Verdict is the report's last sentence as VerdictText and
// CheckText give it.
TResultScreen CalibrationResult(const TCalibrationRecord& Record, const TModelPixels& Pixels,
                                const std::string& Verdict);
TResultScreen CheckResult(const TCheckRecord& Record, const std::string& Verdict);
