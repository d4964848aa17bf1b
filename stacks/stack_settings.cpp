#include "stacks/stack_settings.h"

#include <cmath>

namespace {

// The divisor that ts_calibrate writes (tests/ts_calibrate_common.c).
constexpr int64_t PointercalDivisor = 65536;

// The libinput X driver hands the X server each touch as
// libinput_event_touch_get_x_transformed(event, 0xffff), on an axis it
// declares as 0..0xffff, which the server normalises by 0x10000 (see
// XTransformOf).
constexpr double XDriverScale = 65535.0 / 65536.0;

bool FitsInt32(int64_t Value)
{
    return Value >= INT32_MIN && Value <= INT32_MAX;
}

}  // namespace

TLibinputMatrix LibinputMatrixOf(const TAffineMap& Map, const TDeviceAxes& Axes, TScreenSize Screen)
{
    // The screen position of the map divided by the screen's size, from the
    // normalised reading n: u = minimum + n * range on each axis.
    const double RangeX = Axes.FX.Range(), RangeY = Axes.FY.Range();
    const double Sides[2] = {static_cast<double>(Screen.FWidth), static_cast<double>(Screen.FHeight)};
    const double HalfUnit[2] = {0.5 / RangeX, 0.5 / RangeY};
    TLibinputMatrix Matrix;
    for (int Row = 0; Row < 2; ++Row) {
        const double* F = Map.F[Row];
        Matrix[3 * Row] = F[0] * RangeX / Sides[Row];
        Matrix[3 * Row + 1] = F[1] * RangeY / Sides[Row];
        const double AtMinimum = F[0] * Axes.FX.FMinimum + F[1] * Axes.FY.FMinimum + F[2];
        Matrix[3 * Row + 2] = AtMinimum / Sides[Row] + HalfUnit[Row];
    }
    return Matrix;
}

TXTransformMatrix XTransformOf(const TProjectiveMap& Map, const TDeviceAxes& Axes, TScreenSize Screen)
{
    // Screen / size = Map * Raw, Raw = (minimum + n * range / XDriverScale)
    // on each axis for the X server's normalised reading n: the columns of
    // u and v take range / XDriverScale, the constant column the minimum;
    // the rows of x and y divide by the screen's size.
    const double ColumnScale[2] = {Axes.FX.Range() / XDriverScale, Axes.FY.Range() / XDriverScale};
    const double Minimum[2] = {static_cast<double>(Axes.FX.FMinimum), static_cast<double>(Axes.FY.FMinimum)};
    const double RowScale[3] = {1.0 / Screen.FWidth, 1.0 / Screen.FHeight, 1.0};
    double Normalised[3][3];
    for (int Row = 0; Row < 3; ++Row) {
        const double* F = Map.F[Row];
        Normalised[Row][0] = F[0] * ColumnScale[0] * RowScale[Row];
        Normalised[Row][1] = F[1] * ColumnScale[1] * RowScale[Row];
        Normalised[Row][2] = (F[0] * Minimum[0] + F[1] * Minimum[1] + F[2]) * RowScale[Row];
    }
    // A constant of 1 in the third row, where it is not 0, as the map has it.
    const double Scale = Normalised[2][2] != 0 ? Normalised[2][2] : 1;
    TXTransformMatrix Matrix;
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            Matrix[3 * Row + Column] = Normalised[Row][Column] / Scale;
    return Matrix;
}

TXTransformMatrix XTransformOf(const TProjectiveMap& Map, const TDeviceAxes& Axes, TScreenSize,
                               const TDesktopPlacement& Placement)
{
    // dix/getevents.c scale_to_desktop maps the normalised range onto
    // screenInfo's desktop, the bounding box of the protocol screens
    // (dix/inpututils.c update_desktop_dimensions); under RandR that is the
    // one screen, the root window over every monitor, from 0. The map's
    // pixels move by the screen's corner, a projective map's rows by that
    // times its third row.
    TProjectiveMap Placed = Map;
    for (int Column = 0; Column < 3; ++Column) {
        Placed.F[0][Column] += Placement.FX * Map.F[2][Column];
        Placed.F[1][Column] += Placement.FY * Map.F[2][Column];
    }
    return XTransformOf(Placed, Axes, Placement.FDesktop);
}

std::optional<TPointercal> PointercalOf(const TAffineMap& Map, TScreenPosition Centroid, const TDeviceAxes& Axes,
                                        TScreenSize Screen)
{
    TPointercal Pointercal{{}, Screen.FWidth, Screen.FHeight};
    const double Divisor = static_cast<double>(PointercalDivisor);
    for (int Row = 0; Row < 2; ++Row) {
        const double* F = Map.F[Row];
        const double SlopeU = std::nearbyint(F[0] * Divisor), SlopeV = std::nearbyint(F[1] * Divisor);
        // The least-squares constant for the rounded slopes: the map keeps
        // its value at the centroid.
        const double AtCentroid = F[0] * Centroid.FX + F[1] * Centroid.FY + F[2];
        const double Constant =
            std::nearbyint(AtCentroid * Divisor - SlopeU * Centroid.FX - SlopeV * Centroid.FY);
        for (const double Coefficient : {SlopeU, SlopeV, Constant})
            if (!(std::fabs(Coefficient) <= INT32_MAX))
                return std::nullopt;
        const int64_t U = static_cast<int64_t>(SlopeU), V = static_cast<int64_t>(SlopeV);
        const int64_t C = static_cast<int64_t>(Constant);
        // linear.c forms a2 + a0 * u first, then adds a1 * v, in int: each
        // partial sum is linear, so the readings' extremes bound it.
        for (const int32_t RawU : {Axes.FX.FMinimum, Axes.FX.FMaximum}) {
            for (const int32_t RawV : {Axes.FY.FMinimum, Axes.FY.FMaximum}) {
                if (!FitsInt32(U * RawU) || !FitsInt32(V * RawV) || !FitsInt32(C + U * RawU) ||
                    !FitsInt32(C + U * RawU + V * RawV))
                    return std::nullopt;
            }
        }
        Pointercal.FCoefficients[3 * Row] = static_cast<int32_t>(U);
        Pointercal.FCoefficients[3 * Row + 1] = static_cast<int32_t>(V);
        Pointercal.FCoefficients[3 * Row + 2] = static_cast<int32_t>(C);
    }
    Pointercal.FCoefficients[6] = static_cast<int32_t>(PointercalDivisor);
    return Pointercal;
}
