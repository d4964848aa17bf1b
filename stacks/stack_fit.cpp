#include "stacks/stack_fit.h"

#include "stacks/method_results.h"
#include "stacks/projective_fit.h"

namespace {

// The maps take the continuous raw reading (x - minimum) / 2^shift of a
// device reading x, which meets the raw reading (x - minimum) >> shift at
// the lowest device reading that gives it, and runs evenly between. Scaling
// by a power of two is exact: on the raw square, with no shift and minimum
// 0, the maps keep their numbers bit for bit.
template <size_t Rows>
void OnDeviceReadings(double (&Map)[Rows][3], const TRawReadings& Readings)
{
    const double Scale = 1.0 / static_cast<double>(int64_t{1} << Readings.FShift);
    const double MinimumX = Readings.FAxes.FX.FMinimum, MinimumY = Readings.FAxes.FY.FMinimum;
    for (double* Row : Map) {
        Row[0] *= Scale;
        Row[1] *= Scale;
        Row[2] -= Row[0] * MinimumX + Row[1] * MinimumY;
    }
}

// The settings of maps on continuous raw readings; RawCentroid is where the
// affine map meets the mean of what it was fitted to.
TStackSettings SettingsOf(TAffineMap Affine, TScreenPosition RawCentroid, TProjectiveMap Projective,
                          TScreenSize Screen, const TRawReadings& Readings)
{
    OnDeviceReadings(Affine.F, Readings);
    OnDeviceReadings(Projective.F, Readings);
    const double Step = static_cast<double>(int64_t{1} << Readings.FShift);
    const TScreenPosition Centroid = {RawCentroid.FX * Step + Readings.FAxes.FX.FMinimum,
                                      RawCentroid.FY * Step + Readings.FAxes.FY.FMinimum};
    const TDeviceAxes& Axes = Readings.FAxes;
    return {Affine, Projective, LibinputMatrixOf(Affine, Axes, Screen), XTransformOf(Projective, Axes, Screen),
            PointercalOf(Affine, Centroid, Axes, Screen)};
}

}  // namespace

TDeviceAxes RawSquareAxes(int32_t RawSize)
{
    return {{0, RawSize - 1}, {0, RawSize - 1}};
}

TStackFit FitStacks(const TEckenrichterSetup& Setup, TScreenSize Screen)
{
    return FitStacks(Setup, Screen, RawReadingsOf(RawSquareAxes(Setup.RawSize)));
}

TStackFit FitStacks(const TEckenrichterSetup& Setup, TScreenSize Screen, const TRawReadings& Readings)
{
    TRawSamples Samples(Readings.RawMaximum());
    std::vector<TEckenrichterPoint> Table = *MethodResults(Setup, Samples);
    const TAffineMap Affine = FitAffine(Samples, Table);
    const double Offset = Setup.Rounding == ECKENRICHTER_NEAREST ? 0.5 : 0.0;
    TScreenPosition Targets[4];
    for (int Corner = 0; Corner < 4; ++Corner)
        Targets[Corner] = {Setup.TargetCorners[Corner].X + Offset, Setup.TargetCorners[Corner].Y + Offset};
    const TProjectiveMap Projective = PerspectiveThroughCorners(Setup.SourceCorners, Targets);
    return {SettingsOf(Affine, SampleCentroid(Samples), Projective, Screen, Readings), Readings, std::move(Samples),
            std::move(Table)};
}

TStackSettings FitStacksToTaps(std::span<const TAimedTap> Taps, TScreenSize Screen, const TRawReadings& Readings)
{
    // Each tap on the continuous raw readings (OnDeviceReadings), exact in
    // double.
    const double Scale = 1.0 / static_cast<double>(int64_t{1} << Readings.FShift);
    std::vector<TAimedReading> Aimed;
    for (const TAimedTap& Tap : Taps)
        Aimed.push_back({(static_cast<double>(Tap.FDevice.X) - Readings.FAxes.FX.FMinimum) * Scale,
                         (static_cast<double>(Tap.FDevice.Y) - Readings.FAxes.FY.FMinimum) * Scale, Tap.FAim});
    // The corners' raw readings are the ones checked usable; where a shift
    // drops a fraction of a reading, the fit makes up for it.
    TEckenrichterPoint Corners[4];
    TScreenPosition Aims[4];
    for (int Corner = 0; Corner < 4; ++Corner) {
        Corners[Corner] = Readings.RawReading(Taps[Corner].FDevice);
        Aims[Corner] = Taps[Corner].FAim;
    }
    const TProjectiveMap Projective = FitProjective(Aimed, PerspectiveThroughCorners(Corners, Aims));
    return SettingsOf(FitAffine(Aimed), ReadingCentroid(Aimed), Projective, Screen, Readings);
}
