#include "stacks/affine_fit.h"

namespace {

// The map of one screen axis: FU u + FV v + FConstant.
struct TAxisFit {
    double FU;
    double FV;
    double FConstant;
};

// The fit of the coordinate that Coordinate picks of a result: the normal
// equations of the centred readings, solved by Cramer's rule. With the means
// taken out the sums stay small, and the constant follows from the means.
template <typename TCoordinate>
TAxisFit FitAxis(const TRawSamples& Samples, std::span<const TEckenrichterPoint> Results, TScreenPosition Centroid,
                 TCoordinate Coordinate)
{
    const size_t Count = Samples.Count();
    double TargetSum = 0;
    for (size_t Index = 0; Index < Count; ++Index)
        TargetSum += Coordinate(Results[Index]) + 0.5;
    const double TargetMean = TargetSum / static_cast<double>(Count);
    double UU = 0, UV = 0, VV = 0, UT = 0, VT = 0;
    for (size_t Index = 0; Index < Count; ++Index) {
        const TEckenrichterPoint Raw = Samples.At(Index);
        const double U = Raw.X - Centroid.FX;
        const double V = Raw.Y - Centroid.FY;
        const double T = Coordinate(Results[Index]) + 0.5 - TargetMean;
        UU += U * U;
        UV += U * V;
        VV += V * V;
        UT += U * T;
        VT += V * T;
    }
    // The samples span both axes (at least two readings each), so the
    // determinant is positive.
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

}  // namespace

TScreenPosition SampleCentroid(const TRawSamples& Samples)
{
    // The samples are a grid: each axis's mean is that of its readings.
    return {AxisMean(Samples.UAxis()), AxisMean(Samples.VAxis())};
}

TAffineMap FitAffine(const TRawSamples& Samples, std::span<const TEckenrichterPoint> Results)
{
    const TScreenPosition Centroid = SampleCentroid(Samples);
    const TAxisFit X = FitAxis(Samples, Results, Centroid, [](TEckenrichterPoint P) { return double(P.X); });
    const TAxisFit Y = FitAxis(Samples, Results, Centroid, [](TEckenrichterPoint P) { return double(P.Y); });
    return {{{X.FU, X.FV, X.FConstant}, {Y.FU, Y.FV, Y.FConstant}}};
}
