// Where each form of a calibration's setting lands each tap, and how far
// from its cross: the stacks' settings fitted to the taps, each as its stack
// applies it, and the correction on the device through the corner taps, by
// either method. The report's columns and the verdict take these figures; a
// test of a real stack checks its column against them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "calibrate/calibration_record.h"
#include "stacks/stack_fit.h"
#include "stacks/stack_outputs.h"

// The report's columns, in its order.
enum class TSettingModel { Libinput, XServer, Barycentric, Perspective, Tslib };
constexpr size_t SettingModelCount = 5;

// The correction on the device, made of the corner taps alone; the other
// models are the stacks' settings, fitted to the taps.
constexpr bool IsCorrection(TSettingModel Model)
{
    return Model == TSettingModel::Barycentric || Model == TSettingModel::Perspective;
}

// The stacks' settings fitted to every tap of the record, or to all but the
// tap LeftOut. Each tap aims at the centre of its cross's pixel, x + 1/2 and
// y + 1/2: the stacks take the pixel a position falls in, so that the centre
// leaves half a pixel either way, as the table's fit does for a correction
// that rounds to the nearest (FitAffine). The record is a finished
// calibration, its corner taps usable.
TStackSettings SettingsOfTaps(const TCalibrationRecord& Record, std::optional<size_t> LeftOut = std::nullopt);

// The pixel where each model puts a tap: each stack from its setting's
// numbers as they are written, as it computes (stacks/stack_outputs.h), the
// correction as the device computes it from the raw tap.
class TModelPixels {
public:
    TModelPixels(const TCalibrationRecord& Record, const TStackSettings& Settings);
    // None where the setting cannot be written (tslib's integers) or the
    // correction refuses the corners.
    std::optional<TEckenrichterPoint> Pixel(TSettingModel Model, const TTakenTap& Tap) const;

private:
    TLibinputOutput FLibinput;
    TXServerOutput FXServer;
    std::optional<TTslibOutput> FTslib;
    std::optional<TEckenrichterCorrection> FBarycentric;
    std::optional<TEckenrichterCorrection> FPerspective;
};

// One model's distances in pixels between each tap's cross and where the
// model lands the tap, unrounded, in the order of the record's taps; none
// where the model cannot be made.
struct TModelFigures {
    // The model made of every tap.
    std::vector<std::optional<double>> FFitted;
    // Made without that tap, at the measuring crosses; none at the corners.
    // The correction never takes a measuring tap: its figures there are
    // FFitted's.
    std::vector<std::optional<double>> FLeftOut;
};

struct TCalibrationFigures {
    std::array<TModelFigures, SettingModelCount> FModels;

    const TModelFigures& operator[](TSettingModel Model) const { return FModels[static_cast<size_t>(Model)]; }
};

// Settings is SettingsOfTaps(Record).
TCalibrationFigures CalibrationFigures(const TCalibrationRecord& Record, const TStackSettings& Settings);

// The distance in pixels between Pixel and the cross, unrounded.
double DistanceFromCross(TEckenrichterPoint Pixel, const TCross& Cross);

// A check's distance at each tap, in the order of the record's taps.
std::vector<std::optional<double>> CheckDistances(const TCheckRecord& Record);
