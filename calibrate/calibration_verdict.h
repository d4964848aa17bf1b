// Whether the setting asked for is good enough: the largest distance it
// leaves, at each tap and at each measuring cross with that tap left out of
// the fit, against the tolerance; and where it is not, which other form of
// the setting would meet it. Whether the stack as it is now, checked, is.
#pragma once

#include <string>
#include <vector>

#include "calibrate/calibrate_options.h"
#include "calibrate/calibration_figures.h"

// 1 % of the screen's shorter side, at least 2 pixels.
double DefaultTolerance(TScreenSize Screen);

struct TVerdict {
    // The form asked for, as the sentence names it.
    std::string FAsked;
    // The largest distance in pixels it leaves, unrounded; infinite where it
    // cannot be made.
    double FLargest;
    double FTolerance;
    // Beyond the tolerance: the other forms that would meet it, each with the
    // options that write it; where none would, those that were weighed.
    std::vector<std::string> FInstead;
    std::vector<std::string> FWeighed;

    bool Within() const { return FLargest <= FTolerance; }
};

// The verdict on the form that Format writes, the correction by Method.
TVerdict JudgeCalibration(const TCalibrationFigures& Figures, TSettingFormat Format, int32_t Method,
                          double Tolerance);

// The verdict's sentence, as the window shows it; Written says whether the
// setting was written all the same (--force).
std::string VerdictText(const TVerdict& Verdict, bool Written);
// The report's last line: the sentence after the program's name, ending
// with a line break.
std::string VerdictSentence(const TVerdict& Verdict, bool Written);

// The verdict on a check: the largest distance the stack as it is now
// leaves at any tap, unrounded, against the tolerance. A check offers no
// other form: only a calibration measures the raw taps.
TVerdict JudgeCheck(const std::vector<std::optional<double>>& Distances, double Tolerance);
std::string CheckText(const TVerdict& Verdict);
std::string CheckSentence(const TVerdict& Verdict);
