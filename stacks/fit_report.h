// How far each model lies from the chosen method's table, on the screen:
// the stacks' settings as each stack applies them, and each of the
// correction's methods that the calibration allows. A point of a model and
// of the table each count where it lands on the screen, clamped into it, as
// a touch lands there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/eckenrichter_c.h"
#include "stacks/stack_fit.h"
#include "table/table_methods.h"

struct TModelDistances {
    std::string FName;
    // The squared distance in pixels at each sample; none where the model
    // cannot be written, which FUnavailable says then.
    std::optional<std::vector<int64_t>> FSquared;
    std::string FUnavailable;
};

// The models in the report's order: libinput's, tslib's and the X server's
// settings, then each of Methods that Setup's corners allow.
std::vector<TModelDistances> ModelDistances(const TStackFit& Fit, const TEckenrichterSetup& Setup, TScreenSize Screen,
                                            std::span<const TTableMethod> Methods);

struct TDistanceSummary {
    double FLargest;
    // The first sample, in the samples' order, at the largest distance.
    size_t FLargestAt;
    double FRms;
};

TDistanceSummary Summarise(const std::vector<int64_t>& Squared);

// The report, a heading and a line per model, in pixels, as "largest 2.24 px
// at raw (0, 255), RMS 0.93 px"; each line ends with a line break.
std::string FitReport(const std::vector<TModelDistances>& Models, const TStackFit& Fit,
                      const TEckenrichterSetup& Setup, TScreenSize Screen);
