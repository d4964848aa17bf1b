#include "stacks/affine_fit.h"

namespace {

// The map of one screen axis: FU u + FV v + FConstant.
struct TAxisFit {
    double FU;
    double FV;
    double FConstant;
};

// A point of a fit: the reading and the coordinate it aims at.
struct TAxisPoint {
    double FU;
    double FV;
    double FTarget;
};

// The fit of Count points, PointAt(Index) each: the normal equations of the
// centred readings, solved by Cramer's rule. With the means taken out the
// sums stay small, and the constant follows from the means.
template <typename TPointAt>
TAxisFit FitAxis(size_t Count, TScreenPosition Centroid, TPointAt PointAt)
{
    double TargetSum = 0;
    for (size_t Index = 0; Index < Count; ++Index)
        TargetSum += PointAt(Index).FTarget;
    const double TargetMean = TargetSum / static_cast<double>(Count);
    double UU = 0, UV = 0, VV = 0, UT = 0, VT = 0;
    for (size_t Index = 0; Index < Count; ++Index) {
        const TAxisPoint Point = PointAt(Index);
        const double U = Point.FU - Centroid.FX;
        const double V = Point.FV - Centroid.FY;
        const double T = Point.FTarget - TargetMean;
        UU += U * U;
        UV += U * V;
        VV += V * V;
        UT += U * T;
        VT += V * T;
    }
    // The points span both axes (not all on one line), so the determinant
    // is positive.
    const double Determinant = UU * VV - UV * UV;
    const double SlopeU = (UT * VV - VT * UV) / Determinant;
    const double SlopeV = (VT * UU - UT * UV) / Determinant;
    return {SlopeU, SlopeV, TargetMean - SlopeU * Centroid.FX - SlopeV * Centroid.FY};
}

double AxisMean(const std::vector<int32_t>& Readings)
{
    double Sum = 0;
    for (const int32_t Reading : Readings)
        Sum += Reading;
    return Sum / static_cast<double>(Readings.size());
}

TAffineMap MapOf(const TAxisFit& X, const TAxisFit& Y)
{
    return {{{X.FU, X.FV, X.FConstant}, {Y.FU, Y.FV, Y.FConstant}}};
}

}  // namespace

TScreenPosition SampleCentroid(const TRawSamples& Samples)
{
    // The samples are a grid: each axis's mean is that of its readings.
    return {AxisMean(Samples.UAxis()), AxisMean(Samples.VAxis())};
}

TScreenPosition ReadingCentroid(std::span<const TAimedReading> Readings)
{
    double SumU = 0, SumV = 0;
    for (const TAimedReading& Reading : Readings) {
        SumU += Reading.FU;
        SumV += Reading.FV;
    }
    const double Count = static_cast<double>(Readings.size());
    return {SumU / Count, SumV / Count};
}

TAffineMap FitAffine(const TRawSamples& Samples, std::span<const TEckenrichterPoint> Results)
{
    const TScreenPosition Centroid = SampleCentroid(Samples);
    const auto Point = [&](size_t Index, double Result) {
        const TEckenrichterPoint Raw = Samples.At(Index);
        return TAxisPoint{static_cast<double>(Raw.X), static_cast<double>(Raw.Y), Result + 0.5};
    };
    return MapOf(FitAxis(Samples.Count(), Centroid, [&](size_t Index) { return Point(Index, Results[Index].X); }),
                 FitAxis(Samples.Count(), Centroid, [&](size_t Index) { return Point(Index, Results[Index].Y); }));
}

TAffineMap FitAffine(std::span<const TAimedReading> Readings)
{
    const TScreenPosition Centroid = ReadingCentroid(Readings);
    const auto Point = [&](size_t Index, double Target) {
        return TAxisPoint{Readings[Index].FU, Readings[Index].FV, Target};
    };
    return MapOf(
        FitAxis(Readings.size(), Centroid, [&](size_t Index) { return Point(Index, Readings[Index].FAim.FX); }),
        FitAxis(Readings.size(), Centroid, [&](size_t Index) { return Point(Index, Readings[Index].FAim.FY); }));
}
