/*
 * Predicts which pixel a device reading lands on under a given setting, by repeating each stack's
 * own arithmetic. The libinput and X server constructors pass the setting's numbers through their
 * written text and back to float, then fold the axis scaling into one matrix, which the const
 * methods apply to each reading. Float, double and integer steps are kept where the stack has
 * them, so reordering or widening them can change a pixel.
 */
#include "stacks/stack_outputs.h"

#include <cmath>

#include "stacks/decimal_format.h"

namespace {

using TFloatMatrix = std::array<std::array<float, 3>, 3>;

TFloatMatrix FloatMatrix(float M00, float M01, float M02, float M10, float M11, float M12)
{
    return {{{M00, M01, M02}, {M10, M11, M12}, {0, 0, 1}}};
}

// matrix_mult: each product in float, the sum in double, stored as float.
TFloatMatrix LibinputProduct(const TFloatMatrix& Left, const TFloatMatrix& Right)
{
    TFloatMatrix Product{};
    for (int Row = 0; Row < 3; ++Row) {
        for (int Column = 0; Column < 3; ++Column) {
            double Sum = 0;
            for (int Index = 0; Index < 3; ++Index)
                Sum += Left[Row][Index] * Right[Index][Column];
            Product[Row][Column] = static_cast<float>(Sum);
        }
    }
    return Product;
}

// C leaves a value beyond int undefined; such a position lies far off the
// screen, whose edge holds it, so the nearest int stands for it.
int32_t SaturatedInt32(double Value)
{
    // Written as a negation so that NaN, for which every comparison is false, returns here and
    // never reaches the cast.
    if (!(Value > INT32_MIN))
        return INT32_MIN;
    // The bound is 2^31, which double holds exactly: 2147483647.5 passes and is cut to 2147483647.
    if (Value >= 2147483648.0)
        return INT32_MAX;
    return static_cast<int32_t>(Value);
}

// pixman_f_transform_multiply: Left * Right in double.
void PixmanProduct(const double Left[3][3], const double Right[3][3], double Product[3][3])
{
    // Product must be a different array from Left and Right, whose entries are still read while it
    // is filled.
    for (int Row = 0; Row < 3; ++Row) {
        for (int Column = 0; Column < 3; ++Column) {
            double Sum = 0;
            for (int Index = 0; Index < 3; ++Index)
                Sum += Left[Row][Index] * Right[Index][Column];
            Product[Row][Column] = Sum;
        }
    }
}

// The X driver's axes, 0..0xffff (TOUCH_AXIS_MAX), and their range.
constexpr double XAxisMaximum = 65535.0;
// One more than the highest axis value, so that value stays on the screen: at a width of 1920,
// 65535 * 1920 / 65536 is 1919.97, pixel 1919.
constexpr double XAxisRange = 65536.0;

}  // namespace

TLibinputOutput::TLibinputOutput(const TLibinputMatrix& Matrix, const TDeviceAxes& Axes, TScreenSize Screen)
    : FAxes(Axes), FScreen(Screen)
{
    float Read[6];
    for (int Index = 0; Index < 6; ++Index)
        Read[Index] = StackFloat(PlainSettingNumber(Matrix[Index]));
    TFloatMatrix Transform = FloatMatrix(Read[0], Read[1], Read[2], Read[3], Read[4], Read[5]);
    // Compared after the numbers are read back, so a matrix whose text reads as exactly the
    // identity counts as no calibration.
    FApplies = Transform != FloatMatrix(1, 0, 0, 0, 1, 0);
    const double RangeX = Axes.FX.Range(), RangeY = Axes.FY.Range();
    // Un-normalise * calibration * normalise, each as evdev_device_calibrate
    // builds it.
    const float MinimumX = static_cast<float>(Axes.FX.FMinimum), MinimumY = static_cast<float>(Axes.FY.FMinimum);
    // The right factor acts first: a normalised value is multiplied by the range, then moved by
    // the minimum.
    const TFloatMatrix UnNormalise =
        LibinputProduct(FloatMatrix(1, 0, MinimumX, 0, 1, MinimumY),
                        FloatMatrix(static_cast<float>(RangeX), 0, 0, 0, static_cast<float>(RangeY), 0));
    Transform = LibinputProduct(UnNormalise, Transform);
    // Scales first, then shifts by the minimum as a share of the range: with minimum 100 and range
    // 4000, reading 2100 gives 0.525 - 0.025 = 0.5.
    const TFloatMatrix Normalise =
        LibinputProduct(FloatMatrix(1, 0, static_cast<float>(-static_cast<double>(Axes.FX.FMinimum) / RangeX), 0, 1,
                                    static_cast<float>(-static_cast<double>(Axes.FY.FMinimum) / RangeY)),
                        FloatMatrix(static_cast<float>(1.0 / RangeX), 0, 0, 0, static_cast<float>(1.0 / RangeY), 0));
    FMatrix = LibinputProduct(Transform, Normalise);
}

TEckenrichterPoint TLibinputOutput::Calibrated(int32_t U, int32_t V) const
{
    // Returning early keeps the reading exact, as float holds every integer only up to 2^24.
    if (!FApplies)
        return {U, V};
    const float FloatU = static_cast<float>(U), FloatV = static_cast<float>(V);
    return {SaturatedInt32(FloatU * FMatrix[0][0] + FloatV * FMatrix[0][1] + FMatrix[0][2]),
            SaturatedInt32(FloatU * FMatrix[1][0] + FloatV * FMatrix[1][1] + FMatrix[1][2])};
}

TEckenrichterPoint TLibinputOutput::Pixel(int32_t U, int32_t V) const
{
    // The calibrated reading is already cut to a whole number here, so its fraction is lost before
    // the scaling to pixels.
    const auto [X, Y] = Calibrated(U, V);
    const double ScreenX = (static_cast<double>(X) - FAxes.FX.FMinimum) * FScreen.FWidth / FAxes.FX.Range();
    const double ScreenY = (static_cast<double>(Y) - FAxes.FY.FMinimum) * FScreen.FHeight / FAxes.FY.Range();
    // Floor keeps a position just off the screen outside it: -0.5 becomes -1, where a plain cast
    // would give pixel 0. The result is not clamped to the screen.
    return {SaturatedInt32(std::floor(ScreenX)), SaturatedInt32(std::floor(ScreenY))};
}

TXServerOutput::TXServerOutput(const TXTransformMatrix& Matrix, const TDeviceAxes& Axes, TScreenSize Screen)
    : TXServerOutput(Matrix, Axes, TDesktopPlacement{0, 0, Screen})
{
}

TXServerOutput::TXServerOutput(const TXTransformMatrix& Matrix, const TDeviceAxes& Axes,
                               const TDesktopPlacement& Placement)
    : FAxes(Axes), FPlacement(Placement)
{
    double Transform[3][3];
    // The nine numbers run row by row: index 5 goes to row 1, column 2.
    for (int Index = 0; Index < 9; ++Index)
        Transform[Index / 3][Index % 3] = StackFloat(SettingNumber(Matrix[Index]));
    // InvScale * Transform * Scale, the axes' minimum 0.
    const double InverseScale[3][3] = {{XAxisRange, 0, 0}, {0, XAxisRange, 0}, {0, 0, 1}};
    // Between the two scalings the offsets grow by 65536 and the bottom row's first two terms
    // shrink by it, so the matrix works directly on axis values.
    const double Scale[3][3] = {{1.0 / XAxisRange, 0, 0}, {0, 1.0 / XAxisRange, 0}, {0, 0, 1}};
    double Scaled[3][3];
    PixmanProduct(InverseScale, Transform, Scaled);
    PixmanProduct(Scaled, Scale, FMatrix);
}

TEckenrichterPoint TXServerOutput::Pixel(int32_t U, int32_t V) const
{
    // The axis value keeps its fraction; the 1 lets the matrix's third column act as an offset.
    const double Valuator[3] = {(static_cast<double>(U) - FAxes.FX.FMinimum) * XAxisMaximum / FAxes.FX.Range(),
                                (static_cast<double>(V) - FAxes.FY.FMinimum) * XAxisMaximum / FAxes.FY.Range(), 1};
    double Result[3];
    for (int Row = 0; Row < 3; ++Row) {
        double Sum = 0;
        for (int Index = 0; Index < 3; ++Index)
            Sum += FMatrix[Row][Index] * Valuator[Index];
        Result[Row] = Sum;
    }
    // pixman leaves a point whose third coordinate is 0 where it was.
    double X = Valuator[0], Y = Valuator[1];
    if (Result[2] != 0) {
        X = Result[0] / Result[2];
        Y = Result[1] / Result[2];
    }
    // Clamping before the scaling keeps the pixel within the desktop. A NaN becomes 0, since fmax
    // returns its other argument.
    X = std::fmin(std::fmax(X, 0.0), XAxisMaximum);
    Y = std::fmin(std::fmax(Y, 0.0), XAxisMaximum);
    const double DesktopX = X * FPlacement.FDesktop.FWidth / XAxisRange;
    const double DesktopY = Y * FPlacement.FDesktop.FHeight / XAxisRange;
    return {SaturatedInt32(std::trunc(DesktopX)), SaturatedInt32(std::trunc(DesktopY))};
}

TEckenrichterPoint TXServerOutput::ScreenPixel(int32_t U, int32_t V) const
{
    // The desktop pixel is counted from the screen's corner, so it can be negative: desktop X 1000
    // on a screen placed at 1920 gives -920. Subtracting in double avoids integer overflow.
    const TEckenrichterPoint Desktop = Pixel(U, V);
    return {SaturatedInt32(static_cast<double>(Desktop.X) - FPlacement.FX),
            SaturatedInt32(static_cast<double>(Desktop.Y) - FPlacement.FY)};
}

TTslibOutput::TTslibOutput(const TPointercal& Pointercal) : FPointercal(Pointercal) {}

TEckenrichterPoint TTslibOutput::Pixel(int32_t U, int32_t V) const
{
    // PointercalOf keeps every sum within int for readings of the axes; one
    // beyond them, which a device may send, wraps at 32 bits as tslib's int
    // arithmetic does on the CPUs it runs on.
    const std::array<int32_t, 7>& A = FPointercal.FCoefficients;
    // Takes the sum in 64 bits and keeps its low 32: 2147483648 becomes -2147483648.
    const auto Wrapped = [](int64_t Value) { return static_cast<int32_t>(static_cast<uint32_t>(Value)); };
    // A[6] is the common divisor and must not be 0. The division cuts toward zero: with 65536, a
    // sum of -40000 gives pixel 0, not -1.
    const int32_t X = Wrapped(A[2] + int64_t{A[0]} * U + int64_t{A[1]} * V) / A[6];
    const int32_t Y = Wrapped(A[5] + int64_t{A[3]} * U + int64_t{A[4]} * V) / A[6];
    return {X, Y};
}
