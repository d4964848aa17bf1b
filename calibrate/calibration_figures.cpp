/*
 * Measures how far each tap lands from its cross under each model of the setting.
 * CalibrationFigures builds one TModelPixels from the settings given and, for each measuring tap,
 * another from SettingsOfTaps without that tap, so that the stacks are judged on a tap they were
 * not fitted to. An empty optional stands for a model that cannot be made, and travels through
 * Corrected, Distance and the figures as it is, never turned into a number.
 */
#include "calibrate/calibration_figures.h"

#include <cmath>

namespace {

std::optional<TEckenrichterCorrection> Correction(TEckenrichterSetup Setup, int32_t Method)
{
    // Setup is a copy, so the record's own setup keeps its method and can serve both corrections.
    Setup.Method = Method;
    TEckenrichterCorrection Prepared;
    if (EckenrichterPrepare(&Setup, &Prepared).Fault != ECKENRICHTER_USABLE)
        return std::nullopt;
    return Prepared;
}

std::optional<TEckenrichterPoint> Corrected(const std::optional<TEckenrichterCorrection>& Correction,
                                            const TTakenTap& Tap)
{
    if (!Correction)
        return std::nullopt;
    return EckenrichterCorrect(&*Correction, Tap.FRaw.X, Tap.FRaw.Y);
}

std::optional<double> Distance(const std::optional<TEckenrichterPoint>& Pixel, const TCross& Cross)
{
    if (!Pixel)
        return std::nullopt;
    return DistanceFromCross(*Pixel, Cross);
}

}  // namespace

double DistanceFromCross(TEckenrichterPoint Pixel, const TCross& Cross)
{
    // Widened before subtracting, so that the differences and their squares are taken in 64 bits.
    // A pixel 3 right of the cross and 4 below it gives sqrt(9 + 16) = 5.
    const int64_t DX = int64_t{Pixel.X} - Cross.FX, DY = int64_t{Pixel.Y} - Cross.FY;
    return std::sqrt(static_cast<double>(DX * DX + DY * DY));
}

std::vector<std::optional<double>> CheckDistances(const TCheckRecord& Record)
{
    std::vector<std::optional<double>> Distances;
    // FLanded is indexed without a check: it must hold an entry for each tap of FTaken, in the
    // same order.
    for (size_t Index = 0; Index < Record.FTaken.size(); ++Index)
        Distances.push_back(DistanceFromCross(Record.FLanded[Index], Record.FTaken[Index].FCross));
    return Distances;
}

TStackSettings SettingsOfTaps(const TCalibrationRecord& Record, std::optional<size_t> LeftOut)
{
    std::vector<TAimedTap> Taps;
    for (size_t Index = 0; Index < Record.FTaken.size(); ++Index) {
        // An empty LeftOut equals no index, so that every tap is then kept.
        if (Index == LeftOut)
            continue;
        const TTakenTap& Tap = Record.FTaken[Index];
        // A cross at pixel 400, 300 is aimed at as 400.5, 300.5.
        Taps.push_back({Tap.FDevice, {Tap.FCross.FX + 0.5, Tap.FCross.FY + 0.5}});
    }
    return FitStacksToTaps(Taps, Record.FScreen, Record.FReadings);
}

TModelPixels::TModelPixels(const TCalibrationRecord& Record, const TStackSettings& Settings)
    : FLibinput(Settings.FLibinput, Record.FReadings.FAxes, Record.FScreen),
      FXServer(Settings.FXTransform, Record.FReadings.FAxes, Record.FScreen),
      FBarycentric(Correction(Record.FSetup, ECKENRICHTER_BARYCENTRIC)),
      FPerspective(Correction(Record.FSetup, ECKENRICHTER_PERSPECTIVE))
{
    if (Settings.FPointercal)
        FTslib.emplace(*Settings.FPointercal);
}

std::optional<TEckenrichterPoint> TModelPixels::Pixel(TSettingModel Model, const TTakenTap& Tap) const
{
    switch (Model) {
    case TSettingModel::Libinput:
        return FLibinput.Pixel(Tap.FDevice.X, Tap.FDevice.Y);
    case TSettingModel::XServer:
        return FXServer.Pixel(Tap.FDevice.X, Tap.FDevice.Y);
    case TSettingModel::Barycentric:
        return Corrected(FBarycentric, Tap);
    case TSettingModel::Perspective:
        return Corrected(FPerspective, Tap);
    case TSettingModel::Tslib:
        if (!FTslib)
            return std::nullopt;
        return FTslib->Pixel(Tap.FDevice.X, Tap.FDevice.Y);
    }
    return std::nullopt;
}

TCalibrationFigures CalibrationFigures(const TCalibrationRecord& Record, const TStackSettings& Settings)
{
    const TModelPixels Fitted(Record, Settings);
    TCalibrationFigures Figures;
    for (size_t Index = 0; Index < Record.FTaken.size(); ++Index) {
        const TTakenTap& Tap = Record.FTaken[Index];
        // The corner taps must come first in FTaken, as the index alone tells them from the
        // measuring ones.
        const bool Measures = Index >= CornerCrosses;
        // The stacks again without this tap; the correction is made of the
        // corners alone.
        std::optional<TModelPixels> LeftOut;
        if (Measures)
            LeftOut.emplace(Record, SettingsOfTaps(Record, Index));
        // The index is cast to the enum here and back in TCalibrationFigures' operator[], so
        // TSettingModel must count from 0 without gaps, up to SettingModelCount.
        for (size_t Model = 0; Model < SettingModelCount; ++Model) {
            const TSettingModel Kind = static_cast<TSettingModel>(Model);
            const std::optional<double> Here = Distance(Fitted.Pixel(Kind, Tap), Tap.FCross);
            Figures.FModels[Model].FFitted.push_back(Here);
            std::optional<double> Without;
            // LeftOut is filled under this same condition, so it is dereferenced only where it
            // holds a value.
            if (Measures)
                Without = IsCorrection(Kind) ? Here : Distance(LeftOut->Pixel(Kind, Tap), Tap.FCross);
            Figures.FModels[Model].FLeftOut.push_back(Without);
        }
    }
    return Figures;
}
