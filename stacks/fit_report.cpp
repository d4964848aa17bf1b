/*
 * Measures how far each model's pixels lie from the table's at the fit's samples, and writes the
 * result as text. ModelDistances makes one entry per model, with a squared distance for each
 * sample in sample order; FitReport then turns each entry into a line through Summarise. Distances
 * stay squared integers until Summarise takes the roots, and an index into them is also an index
 * into the samples.
 */
#include "stacks/fit_report.h"

#include <algorithm>
#include <cmath>

#include "stacks/decimal_format.h"
#include "stacks/method_results.h"
#include "stacks/stack_outputs.h"

namespace {

// Last must be at least 0, as std::clamp needs ordered bounds, so each screen side has to be 1
// pixel or more.
int32_t Clamped(int32_t Value, int32_t Last)
{
    return std::clamp(Value, 0, Last);
}

TEckenrichterPoint OnScreen(TEckenrichterPoint Point, TScreenSize Screen)
{
    return {Clamped(Point.X, Screen.FWidth - 1), Clamped(Point.Y, Screen.FHeight - 1)};
}

int64_t SquaredDistance(TEckenrichterPoint A, TEckenrichterPoint B)
{
    // Widened before subtracting. For two points on the screen each difference is below 2^31, so
    // the sum of the squares stays below 2^63.
    const int64_t DX = static_cast<int64_t>(A.X) - B.X, DY = static_cast<int64_t>(A.Y) - B.Y;
    return DX * DX + DY * DY;
}

// The distances from the table of the pixels PixelAt gives for each sample.
template <typename TPixelAt>
std::vector<int64_t> DistancesFromTable(const TStackFit& Fit, TScreenSize Screen, TPixelAt PixelAt)
{
    std::vector<int64_t> Squared;
    Squared.reserve(Fit.FSamples.Count());
    for (size_t Index = 0; Index < Fit.FSamples.Count(); ++Index) {
        // Both points are brought onto the screen before they are compared: a model at x = -5
        // where the table gives 0 counts as equal on that axis. FTable needs an entry for each
        // sample, in the order of At.
        const TEckenrichterPoint Model = OnScreen(PixelAt(Index), Screen);
        Squared.push_back(SquaredDistance(Model, OnScreen(Fit.FTable[Index], Screen)));
    }
    return Squared;
}

// The stacks take the device's readings: each sample as the lowest device
// reading that gives it.
template <typename TOutput>
std::vector<int64_t> StackDistances(const TStackFit& Fit, TScreenSize Screen, const TOutput& Output)
{
    return DistancesFromTable(Fit, Screen, [&](size_t Index) {
        // With a minimum of 100 and a shift of 2, raw 10 becomes device reading 140.
        const TEckenrichterPoint Device = Fit.FReadings.DeviceReading(Fit.FSamples.At(Index));
        return Output.Pixel(Device.X, Device.Y);
    });
}

std::string SamplesText(const TRawSamples& Samples)
{
    const TEckenrichterPoint Maximum = Samples.Maximum();
    // Readings start at 0, so a maximum of 4095 makes 4096 points. The sum is 64-bit because the
    // maximum may be the largest int32_t.
    const std::string Sides = std::to_string(int64_t{Maximum.X} + 1) + " x " + std::to_string(int64_t{Maximum.Y} + 1);
    if (Samples.CoversEveryPoint())
        return "over all " + Sides + " raw points";
    return "over an even " + std::to_string(Samples.UAxis().size()) + " x " + std::to_string(Samples.VAxis().size()) +
           " grid of the " + Sides + " raw points";
}

std::string FiguresText(const TModelDistances& Model, const TRawSamples& Samples)
{
    if (!Model.FSquared)
        return Model.FUnavailable;
    const TDistanceSummary Summary = Summarise(*Model.FSquared);
    // Comparing a double with 0 is exact here: the squares are integers, so the largest root is
    // either 0 or at least 1.
    if (Summary.FLargest == 0)
        return "equal at every point";
    const TEckenrichterPoint At = Samples.At(Summary.FLargestAt);
    return "largest " + TwoDecimals(Summary.FLargest) + " px at raw (" + std::to_string(At.X) + ", " +
           std::to_string(At.Y) + "), RMS " + TwoDecimals(Summary.FRms) + " px";
}

}  // namespace

std::vector<TModelDistances> ModelDistances(const TStackFit& Fit, const TEckenrichterSetup& Setup, TScreenSize Screen,
                                            std::span<const TTableMethod> Methods)
{
    const TDeviceAxes& Axes = Fit.FReadings.FAxes;
    std::vector<TModelDistances> Models;
    Models.push_back({"affine, as libinput applies it (--format libinput)",
                      StackDistances(Fit, Screen, TLibinputOutput(Fit.FLibinput, Axes, Screen)), ""});
    // The entry is kept even without a pointercal, so that the report gives the reason in place of
    // figures.
    if (Fit.FPointercal)
        Models.push_back({"affine, as tslib applies it (--format pointercal)",
                          StackDistances(Fit, Screen, TTslibOutput(*Fit.FPointercal)), ""});
    else
        Models.push_back({"affine, as tslib applies it (--format pointercal)", std::nullopt,
                          "cannot be written: it passes tslib's 32-bit integers"});
    Models.push_back({"projective, as the X server applies it (--format xinput, xorg)",
                      StackDistances(Fit, Screen, TXServerOutput(Fit.FXTransform, Axes, Screen)), ""});
    for (const TTableMethod& Method : Methods) {
        // A copy, so that only the method differs from the caller's setup and the results can be
        // compared with the table sample by sample.
        TEckenrichterSetup Other = Setup;
        Other.Method = Method.FMethod;
        const std::optional<std::vector<TEckenrichterPoint>> Results = MethodResults(Other, Fit.FSamples);
        // A method without results is left out of the report altogether.
        if (!Results)
            continue;
        Models.push_back({std::string(Method.FName) + ", the correction on the device",
                          DistancesFromTable(Fit, Screen, [&](size_t Index) { return (*Results)[Index]; }), ""});
    }
    return Models;
}

// Squared must not be empty: its first element is read and its size divides the sum. For {0, 25,
// 9, 25} the largest distance is 5 at index 1 and the RMS is the root of 59 / 4, about 3.84.
TDistanceSummary Summarise(const std::vector<int64_t>& Squared)
{
    size_t LargestAt = 0;
    int64_t Sum = 0;
    for (size_t Index = 0; Index < Squared.size(); ++Index) {
        // The strict comparison keeps the first of several equal maxima, so the reported point
        // doesn't depend on later ties.
        if (Squared[Index] > Squared[LargestAt])
            LargestAt = Index;
        Sum += Squared[Index];
    }
    const double Largest = std::sqrt(static_cast<double>(Squared[LargestAt]));
    return {Largest, LargestAt, std::sqrt(static_cast<double>(Sum) / static_cast<double>(Squared.size()))};
}

std::string FitReport(const std::vector<TModelDistances>& Models, const TStackFit& Fit,
                      const TEckenrichterSetup& Setup, TScreenSize Screen)
{
    std::string Report = "eckenrichter-table: how far each model lies from the " +
                         std::string(TableMethodName(Setup.Method)) + " table on the " +
                         std::to_string(Screen.FWidth) + " x " + std::to_string(Screen.FHeight) + " screen, " +
                         SamplesText(Fit.FSamples) + ":\n";
    // The longest name is found first, so that the figures line up two spaces after it and the
    // padding's unsigned subtraction can't go below zero.
    size_t NameWidth = 0;
    for (const TModelDistances& Model : Models)
        NameWidth = std::max(NameWidth, Model.FName.size());
    for (const TModelDistances& Model : Models)
        Report += "  " + Model.FName + std::string(NameWidth + 2 - Model.FName.size(), ' ') +
                  FiguresText(Model, Fit.FSamples) + '\n';
    return Report;
}
