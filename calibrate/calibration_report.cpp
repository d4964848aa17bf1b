#include "calibrate/calibration_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "stacks/decimal_format.h"
#include "stacks/stack_outputs.h"
#include "table/table_methods.h"

namespace {

struct TModel {
    std::string FHeading;
    // Where the tap lands; none where the model cannot be made.
    std::function<std::optional<TEckenrichterPoint>(const TTakenTap&)> FPixel;
};

std::function<std::optional<TEckenrichterPoint>(const TTakenTap&)> CorrectionPixel(TEckenrichterSetup Setup,
                                                                                  int32_t Method)
{
    Setup.Method = Method;
    TEckenrichterCorrection Correction;
    const bool Usable = EckenrichterPrepare(&Setup, &Correction).Fault == ECKENRICHTER_USABLE;
    return [Usable, Correction](const TTakenTap& Tap) -> std::optional<TEckenrichterPoint> {
        if (!Usable)
            return std::nullopt;
        return EckenrichterCorrect(&Correction, Tap.FRaw.X, Tap.FRaw.Y);
    };
}

std::string PadLeft(const std::string& Text, size_t Width)
{
    return std::string(Width > Text.size() ? Width - Text.size() : 0, ' ') + Text;
}

std::string PadRight(const std::string& Text, size_t Width)
{
    return Text + std::string(Width > Text.size() ? Width - Text.size() : 0, ' ');
}

std::string PairText(int32_t X, int32_t Y)
{
    return std::to_string(X) + ", " + std::to_string(Y);
}

std::string AxisText(const char* Name, const TDeviceAxis& Axis)
{
    return std::string(Name) + " " + std::to_string(Axis.FMinimum) + ".." + std::to_string(Axis.FMaximum);
}

constexpr size_t CrossWidth = 8, ScreenWidth = 14, RawWidth = 14;

}  // namespace

TEckenrichterSetup SetupOfTaps(int32_t Method, int32_t RawSize, const std::vector<TTakenTap>& Taken)
{
    TEckenrichterSetup Setup{Method, ECKENRICHTER_NEAREST, RawSize, {}, {}};
    for (size_t Corner = 0; Corner < CornerCrosses; ++Corner) {
        Setup.SourceCorners[Corner] = Taken[Corner].FRaw;
        Setup.TargetCorners[Corner] = {Taken[Corner].FCross.FX, Taken[Corner].FCross.FY};
    }
    return Setup;
}

std::string CalibrationReport(const TCalibrationRecord& Record, const TStackFit& Fit)
{
    const TDeviceAxes& Axes = Record.FReadings.FAxes;
    const TLibinputOutput Libinput(Fit.FLibinput, Axes, Record.FScreen);
    const TXServerOutput XServer(Fit.FXTransform, Axes, Record.FScreen);
    const std::vector<TModel> Models{
        {"affine", [&](const TTakenTap& Tap) { return Libinput.Pixel(Tap.FDevice.X, Tap.FDevice.Y); }},
        {"projective", [&](const TTakenTap& Tap) { return XServer.Pixel(Tap.FDevice.X, Tap.FDevice.Y); }},
        {"barycentric", CorrectionPixel(Record.FSetup, ECKENRICHTER_BARYCENTRIC)},
        {"perspective", CorrectionPixel(Record.FSetup, ECKENRICHTER_PERSPECTIVE)}};

    const int32_t Shift = Record.FReadings.FShift;
    std::string Report = "eckenrichter-calibrate: \"" + Record.FDeviceName + "\" on the " +
                         std::to_string(Record.FScreen.FWidth) + " x " + std::to_string(Record.FScreen.FHeight) +
                         " screen; the setting fits the " + TableMethodName(Record.FSetup.Method) + " correction.\n";
    Report += "Device readings " + AxisText("x", Axes.FX) + ", " + AxisText("y", Axes.FY) +
              "; raw readings (reading - minimum)" + (Shift > 0 ? " >> " + std::to_string(Shift) : std::string()) +
              ", 0.." + std::to_string(Record.FSetup.RawSize - 1) + ".\n";
    Report += "The distance in pixels each model leaves at each cross:\n"
              "  affine       as libinput applies it (--format libinput)\n"
              "  projective   as the X server applies it (--format xinput, xorg)\n"
              "  barycentric  through the correction on the device (--format setup, table)\n"
              "  perspective  through the correction on the device (--format setup, table)\n";
    std::string Heading = "  " + PadRight("cross", CrossWidth) + PadRight("screen", ScreenWidth) +
                          PadRight("raw tap", RawWidth);
    for (const TModel& Model : Models)
        Heading += PadLeft(Model.FHeading, Model.FHeading.size() + 2);
    Report += Heading + '\n';

    std::vector<std::vector<double>> Measured(Models.size());
    for (size_t Index = 0; Index < Record.FTaken.size(); ++Index) {
        const TTakenTap& Tap = Record.FTaken[Index];
        std::string Line = "  " + PadRight(Tap.FCross.FName, CrossWidth) +
                           PadRight(PairText(Tap.FCross.FX, Tap.FCross.FY), ScreenWidth) +
                           PadRight(PairText(Tap.FRaw.X, Tap.FRaw.Y), RawWidth);
        for (size_t Model = 0; Model < Models.size(); ++Model) {
            const std::optional<TEckenrichterPoint> Pixel = Models[Model].FPixel(Tap);
            std::string Figure = "-";
            if (Pixel) {
                const double Distance = std::hypot(static_cast<double>(Pixel->X) - Tap.FCross.FX,
                                                   static_cast<double>(Pixel->Y) - Tap.FCross.FY);
                Figure = TwoDecimals(Distance);
                if (Index >= CornerCrosses)
                    Measured[Model].push_back(Distance);
            }
            Line += PadLeft(Figure, Models[Model].FHeading.size() + 2);
        }
        Report += Line + '\n';
    }
    const size_t LabelWidth = CrossWidth + ScreenWidth + RawWidth;
    std::string Largest = "  " + PadRight("largest at the measuring crosses", LabelWidth);
    std::string Rms = "  " + PadRight("RMS at the measuring crosses", LabelWidth);
    for (size_t Model = 0; Model < Models.size(); ++Model) {
        const std::vector<double>& Distances = Measured[Model];
        std::string LargestText = "-", RmsText = "-";
        if (!Distances.empty()) {
            double Sum = 0;
            for (const double Distance : Distances)
                Sum += Distance * Distance;
            LargestText = TwoDecimals(*std::max_element(Distances.begin(), Distances.end()));
            RmsText = TwoDecimals(std::sqrt(Sum / static_cast<double>(Distances.size())));
        }
        Largest += PadLeft(LargestText, Models[Model].FHeading.size() + 2);
        Rms += PadLeft(RmsText, Models[Model].FHeading.size() + 2);
    }
    Report += Largest + '\n' + Rms + '\n';
    if (Record.FRefusals.empty()) {
        Report += "No tap was refused.\n";
    } else {
        Report += "Refused taps, each asked for again:\n";
        for (const TRefusal& Refusal : Record.FRefusals) {
            Report += "  " + Refusal.FCross;
            if (Refusal.FRaw)
                Report += " at raw " + PairText(Refusal.FRaw->X, Refusal.FRaw->Y);
            Report += ": " + Refusal.FReason + '\n';
        }
    }
    return Report;
}
