#include "stacks/projective_fit.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The map's numbers but the constant of its third row, which is held at 1:
// a projective map keeps its points under any factor.
constexpr int ParameterCount = 8;
using TParameters = std::array<double, ParameterCount>;

// Gauss-Newton converges from the map through the corners in a handful of
// steps; the rest change nothing or are refused.
constexpr int StepCount = 50;
constexpr double FirstDamping = 1e-3;

// The readings and the aims moved to their means and divided by their
// largest distance from them, per axis: the normal equations stay well
// conditioned for readings up to 2^15 and more. The aims share one factor,
// so that the sum of squares keeps its meaning on the screen.
struct TFrame {
    TScreenPosition FReadingCentre;
    double FReadingScale;
    TScreenPosition FAimCentre;
    double FAimScale;
};

double LargestFrom(double Centre, double Value, double Largest)
{
    const double Distance = std::fabs(Value - Centre);
    return Distance > Largest ? Distance : Largest;
}

TFrame FrameOf(std::span<const TAimedReading> Readings)
{
    double SumU = 0, SumV = 0, SumX = 0, SumY = 0;
    for (const TAimedReading& Reading : Readings) {
        SumU += Reading.FU;
        SumV += Reading.FV;
        SumX += Reading.FAim.FX;
        SumY += Reading.FAim.FY;
    }
    const double Count = static_cast<double>(Readings.size());
    TFrame Frame{{SumU / Count, SumV / Count}, 0, {SumX / Count, SumY / Count}, 0};
    for (const TAimedReading& Reading : Readings) {
        Frame.FReadingScale = LargestFrom(Frame.FReadingCentre.FX, Reading.FU, Frame.FReadingScale);
        Frame.FReadingScale = LargestFrom(Frame.FReadingCentre.FY, Reading.FV, Frame.FReadingScale);
        Frame.FAimScale = LargestFrom(Frame.FAimCentre.FX, Reading.FAim.FX, Frame.FAimScale);
        Frame.FAimScale = LargestFrom(Frame.FAimCentre.FY, Reading.FAim.FY, Frame.FAimScale);
    }
    // Readings or aims all at one point (crosses on a screen of a pixel)
    // stay where they are.
    if (Frame.FReadingScale == 0)
        Frame.FReadingScale = 1;
    if (Frame.FAimScale == 0)
        Frame.FAimScale = 1;
    return Frame;
}

using TMatrix = double[3][3];

void Multiply(const TMatrix& Left, const TMatrix& Right, TMatrix& Product)
{
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            Product[Row][Column] = Left[Row][0] * Right[0][Column] + Left[Row][1] * Right[1][Column] +
                                   Left[Row][2] * Right[2][Column];
}

// A reading and its aim in the frame.
struct TFramed {
    double FU;
    double FV;
    double FX;
    double FY;
};

// Where P carries a framed reading, and the denominator of that: the
// reading lies before the map's horizon where it is positive.
struct TCarried {
    double FX;
    double FY;
    double FW;
};

TCarried Carry(const TParameters& P, const TFramed& Point)
{
    const double W = P[6] * Point.FU + P[7] * Point.FV + 1;
    return {(P[0] * Point.FU + P[1] * Point.FV + P[2]) / W, (P[3] * Point.FU + P[4] * Point.FV + P[5]) / W, W};
}

// The sum of squared distances in the frame; infinite where a reading lies
// on or beyond the horizon, where no touch of the panel can land.
double SumOfSquares(const TParameters& P, const std::vector<TFramed>& Points)
{
    double Sum = 0;
    for (const TFramed& Point : Points) {
        const TCarried At = Carry(P, Point);
        if (!(At.FW > 0))
            return INFINITY;
        const double DX = At.FX - Point.FX, DY = At.FY - Point.FY;
        Sum += DX * DX + DY * DY;
    }
    return std::isfinite(Sum) ? Sum : INFINITY;
}

// Solves A x = B by Gaussian elimination with partial pivoting, in place;
// a singular A gives numbers that are not finite, which the step's sum
// refuses.
TParameters Solve(std::array<TParameters, ParameterCount> A, TParameters B)
{
    for (int Column = 0; Column < ParameterCount; ++Column) {
        int Pivot = Column;
        for (int Row = Column + 1; Row < ParameterCount; ++Row)
            if (std::fabs(A[Row][Column]) > std::fabs(A[Pivot][Column]))
                Pivot = Row;
        std::swap(A[Column], A[Pivot]);
        std::swap(B[Column], B[Pivot]);
        for (int Row = Column + 1; Row < ParameterCount; ++Row) {
            const double Factor = A[Row][Column] / A[Column][Column];
            for (int Index = Column; Index < ParameterCount; ++Index)
                A[Row][Index] -= Factor * A[Column][Index];
            B[Row] -= Factor * B[Column];
        }
    }
    TParameters X{};
    for (int Row = ParameterCount - 1; Row >= 0; --Row) {
        double Sum = B[Row];
        for (int Index = Row + 1; Index < ParameterCount; ++Index)
            Sum -= A[Row][Index] * X[Index];
        X[Row] = Sum / A[Row][Row];
    }
    return X;
}

// The damped Gauss-Newton step from P: (JᵀJ + Damping diag(JᵀJ)) d = -Jᵀr,
// J the derivatives of the distances' coordinates by the parameters.
TParameters Step(const TParameters& P, const std::vector<TFramed>& Points, double Damping)
{
    std::array<TParameters, ParameterCount> Normal{};
    TParameters Gradient{};
    for (const TFramed& Point : Points) {
        const TCarried At = Carry(P, Point);
        const double U = Point.FU / At.FW, V = Point.FV / At.FW, One = 1 / At.FW;
        const TParameters DX = {U, V, One, 0, 0, 0, -U * At.FX, -V * At.FX};
        const TParameters DY = {0, 0, 0, U, V, One, -U * At.FY, -V * At.FY};
        const double RX = At.FX - Point.FX, RY = At.FY - Point.FY;
        for (int Row = 0; Row < ParameterCount; ++Row) {
            for (int Column = 0; Column < ParameterCount; ++Column)
                Normal[Row][Column] += DX[Row] * DX[Column] + DY[Row] * DY[Column];
            Gradient[Row] -= DX[Row] * RX + DY[Row] * RY;
        }
    }
    for (int Row = 0; Row < ParameterCount; ++Row)
        Normal[Row][Row] += Damping * Normal[Row][Row];
    const TParameters Delta = Solve(Normal, Gradient);
    TParameters Next;
    for (int Index = 0; Index < ParameterCount; ++Index)
        Next[Index] = P[Index] + Delta[Index];
    return Next;
}

}  // namespace

TProjectiveMap FitProjective(std::span<const TAimedReading> Readings, const TProjectiveMap& Start)
{
    const TFrame Frame = FrameOf(Readings);
    std::vector<TFramed> Points;
    for (const TAimedReading& Reading : Readings)
        Points.push_back({(Reading.FU - Frame.FReadingCentre.FX) / Frame.FReadingScale,
                          (Reading.FV - Frame.FReadingCentre.FY) / Frame.FReadingScale,
                          (Reading.FAim.FX - Frame.FAimCentre.FX) / Frame.FAimScale,
                          (Reading.FAim.FY - Frame.FAimCentre.FY) / Frame.FAimScale});

    // Start in the frame: aims' frame * Start * the readings' frame undone.
    const double S = Frame.FReadingScale, T = Frame.FAimScale;
    const TMatrix FromFrame = {{S, 0, Frame.FReadingCentre.FX}, {0, S, Frame.FReadingCentre.FY}, {0, 0, 1}};
    const TMatrix IntoFrame = {{1 / T, 0, -Frame.FAimCentre.FX / T}, {0, 1 / T, -Frame.FAimCentre.FY / T}, {0, 0, 1}};
    TMatrix Partial, Framed;
    Multiply(IntoFrame, Start.F, Partial);
    Multiply(Partial, FromFrame, Framed);
    // The constant is the denominator at the readings' mean, which lies
    // among them: dividing by it puts them before the horizon, where the
    // denominators are positive.
    if (!(std::fabs(Framed[2][2]) > 0))
        return Start;
    TParameters P;
    for (int Index = 0; Index < ParameterCount; ++Index)
        P[Index] = Framed[Index / 3][Index % 3] / Framed[2][2];

    double Sum = SumOfSquares(P, Points);
    double Damping = FirstDamping;
    for (int Count = 0; Count < StepCount; ++Count) {
        const TParameters Next = Step(P, Points, Damping);
        const double NextSum = SumOfSquares(Next, Points);
        if (NextSum < Sum) {
            P = Next;
            Sum = NextSum;
            Damping /= 10;
        } else {
            Damping *= 10;
        }
    }

    // Back from the frame: the aims' frame undone * P * the readings' frame.
    const TMatrix Fitted = {{P[0], P[1], P[2]}, {P[3], P[4], P[5]}, {P[6], P[7], 1}};
    const TMatrix OutOfFrame = {{T, 0, Frame.FAimCentre.FX}, {0, T, Frame.FAimCentre.FY}, {0, 0, 1}};
    const TMatrix IntoReadingFrame = {{1 / S, 0, -Frame.FReadingCentre.FX / S},
                                      {0, 1 / S, -Frame.FReadingCentre.FY / S},
                                      {0, 0, 1}};
    TProjectiveMap Map;
    Multiply(OutOfFrame, Fitted, Partial);
    Multiply(Partial, IntoReadingFrame, Map.F);
    // Scaled as PerspectiveThroughCorners scales its map.
    const double Scale = Map.F[2][2] != 0 ? Map.F[2][2] : 1;
    for (auto& Row : Map.F)
        for (double& Value : Row)
            Value /= Scale;
    return Map;
}
