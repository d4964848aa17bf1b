/*
 * Recomputes, step by step, where a raw touch lands on screen under libinput, the X server and
 * tslib, so that tests have a second result to compare. The two constructors turn a normalized
 * matrix into one in axis units, once; the const position methods then apply it to each touch.
 * tslib needs no such preparation and is a plain function in integers. The readers at the end turn
 * a setting's text into the number arrays that these take. Float, double and int are chosen per
 * step, since rounding and truncation are part of the result.
 */
#include "tests/stacks/stack_sources.h"

#include <algorithm>
#include <cstdio>

#include "stacks/setting_reading.h"

TLibinputSource::TMatrix TLibinputSource::InitIdentity()
{
    TMatrix M{};
    M.Val[0][0] = 1;
    M.Val[1][1] = 1;
    M.Val[2][2] = 1;
    return M;
}

TLibinputSource::TMatrix TLibinputSource::InitScale(float SX, float SY)
{
    TMatrix M = InitIdentity();
    M.Val[0][0] = SX;
    M.Val[1][1] = SY;
    return M;
}

TLibinputSource::TMatrix TLibinputSource::InitTranslate(float X, float Y)
{
    TMatrix M = InitIdentity();
    M.Val[0][2] = X;
    M.Val[1][2] = Y;
    return M;
}

// Six values fill the top two rows; the bottom row stays 0 0 1, so the map is affine and needs no
// division by a third coordinate.
TLibinputSource::TMatrix TLibinputSource::FromFarray6(const std::array<float, 6>& Values)
{
    TMatrix M = InitIdentity();
    M.Val[0][0] = Values[0];
    M.Val[0][1] = Values[1];
    M.Val[0][2] = Values[2];
    M.Val[1][0] = Values[3];
    M.Val[1][1] = Values[4];
    M.Val[1][2] = Values[5];
    return M;
}

TLibinputSource::TMatrix TLibinputSource::Mult(const TMatrix& M1, const TMatrix& M2)
{
    TMatrix M;
    for (int Row = 0; Row < 3; Row++) {
        for (int Col = 0; Col < 3; Col++) {
            // Sums in double and rounds to float once per element; a float sum could differ in the
            // last bits.
            double V = 0;
            for (int I = 0; I < 3; I++)
                V += M1.Val[Row][I] * M2.Val[I][Col];
            M.Val[Row][Col] = static_cast<float>(V);
        }
    }
    return M;
}

bool TLibinputSource::IsIdentity(const TMatrix& M)
{
    // Exact comparison: a matrix off by the smallest float step still counts as a calibration.
    return M.Val[0][0] == 1 && M.Val[0][1] == 0 && M.Val[0][2] == 0 && M.Val[1][0] == 0 && M.Val[1][1] == 1 &&
           M.Val[1][2] == 0 && M.Val[2][0] == 0 && M.Val[2][1] == 0 && M.Val[2][2] == 1;
}

double TLibinputSource::ScaleAxis(TAbsinfo Absinfo, double Value, double ToRange)
{
    // Divides by the number of values, not by their distance, so the maximum stays below ToRange:
    // on an axis 0..4095 scaled to 1280, 4095 gives 1279.6875.
    return (Value - Absinfo.Minimum) * ToRange / (Absinfo.Maximum - Absinfo.Minimum + 1);
}

TLibinputSource::TLibinputSource(const std::array<float, 6>& Calibration, TAbsinfo X, TAbsinfo Y) : FX(X), FY(Y)
{
    TMatrix Transform = FromFarray6(Calibration);
    // Must be decided here, before Transform is overwritten with the product in device units.
    FApplyCalibration = !IsIdentity(Transform);
    const double SX = X.Maximum - X.Minimum + 1;
    const double SY = Y.Maximum - Y.Minimum + 1;
    // Un-normalize
    TMatrix Translate = InitTranslate(static_cast<float>(X.Minimum), static_cast<float>(Y.Minimum));
    TMatrix Scale = InitScale(static_cast<float>(SX), static_cast<float>(SY));
    Scale = Mult(Translate, Scale);
    // Calibration
    Transform = Mult(Scale, Transform);
    // Normalize
    Translate = InitTranslate(static_cast<float>(-X.Minimum / SX), static_cast<float>(-Y.Minimum / SY));
    Scale = InitScale(static_cast<float>(1.0 / SX), static_cast<float>(1.0 / SY));
    Scale = Mult(Translate, Scale);
    // The rightmost factor acts first: device units to 0..1, calibration, then back. With a range
    // of 100..9099, an offset of 0.1 thus becomes 900 units.
    FCalibration = Mult(Transform, Scale);
}

TScreenPoint TLibinputSource::Transformed(int X, int Y, uint32_t Width, uint32_t Height) const
{
    // An identity calibration skips the matrix, and with it the float rounding and the truncation
    // toward zero.
    if (FApplyCalibration) {
        // matrix_mult_vec: int * float in float, the sum stored in an int.
        const int TX = static_cast<int>(X * FCalibration.Val[0][0] + Y * FCalibration.Val[0][1] +
                                        FCalibration.Val[0][2]);
        const int TY = static_cast<int>(X * FCalibration.Val[1][0] + Y * FCalibration.Val[1][1] +
                                        FCalibration.Val[1][2]);
        // Assigned only after both results exist, because TY needs the untransformed X. Nothing is
        // clipped, so the position may lie off the screen.
        X = TX;
        Y = TY;
    }
    return {ScaleAxis(FX, X, Width), ScaleAxis(FY, Y, Height)};
}

TXServerSource::TPixmanTransform TXServerSource::Multiply(const TPixmanTransform& L, const TPixmanTransform& R)
{
    TPixmanTransform D;
    for (int DY = 0; DY < 3; DY++) {
        for (int DX = 0; DX < 3; DX++) {
            double V = 0;
            for (int O = 0; O < 3; O++)
                V += L.M[DY][O] * R.M[O][DX];
            D.M[DY][DX] = V;
        }
    }
    return D;
}

TXServerSource::TXServerSource(const std::array<float, 9>& Property, TAbsinfo X, TAbsinfo Y) : FX(X), FY(Y)
{
    // The driver's axes, 0..TOUCH_AXIS_MAX.
    const int MinValue = 0, MaxValue = 0xffff;
    const double SX = MaxValue - MinValue + 1;
    const double SY = MaxValue - MinValue + 1;
    TPixmanTransform Scale = {{{SX, 0, MinValue}, {0, SY, MinValue}, {0, 0, 1}}};
    TPixmanTransform Transform;
    for (int Row = 0; Row < 3; Row++)
        for (int Column = 0; Column < 3; Column++)
            Transform.M[Row][Column] = Property[3 * Row + Column];
    // Together with the next product this conjugates the property by the axis size: an offset of
    // 0.1 becomes 6553.6 axis units. Unlike libinput's matrix, it stays in double.
    FScaleAndTransform = Multiply(Scale, Transform);
    Scale = {{{1.0 / SX, 0, -MinValue / SX}, {0, 1.0 / SY, -MinValue / SY}, {0, 0, 1}}};
    FScaleAndTransform = Multiply(FScaleAndTransform, Scale);
}

TScreenPoint TXServerSource::RootPosition(int X, int Y, int Width, int Height) const
{
    return RootPosition(X, Y, {0, 0, Width, Height, 0, 0});
}

TScreenPoint TXServerSource::RootPosition(int X, int Y, const TScreenInfo& Info) const
{
    const double TouchAxisMax = 0xffff;
    // The driver's valuators: evdev_device_transform_x(device, x, 0xffff).
    double V[3] = {(X - FX.Minimum) * TouchAxisMax / (FX.Maximum - FX.Minimum + 1),
                   (Y - FY.Minimum) * TouchAxisMax / (FY.Maximum - FY.Minimum + 1), 1};
    // pixman_f_transform_point
    double Result[3];
    for (int J = 0; J < 3; J++) {
        double A = 0;
        for (int I = 0; I < 3; I++)
            A += FScaleAndTransform.M[J][I] * V[I];
        Result[J] = A;
    }
    // A zero third coordinate skips the division, and V keeps the untransformed valuators.
    if (Result[2]) {
        V[0] = Result[0] / Result[2];
        V[1] = Result[1] / Result[2];
    }
    // clipAxis to 0..0xffff
    for (int Axis = 0; Axis < 2; Axis++) {
        if (V[Axis] < 0)
            V[Axis] = 0;
        // The upper clip keeps the result inside the desktop: 65535 on a width of 1280 gives about
        // 1279.98.
        if (V[Axis] > TouchAxisMax)
            V[Axis] = TouchAxisMax;
    }
    // scale_to_desktop: rescaleValuatorAxis(coord, axis, NULL, screenInfo.x,
    // screenInfo.width), whose fmax is max + 1; then relative to the
    // screen, screenx - scr->x.
    const double FMin = 0, FMax = TouchAxisMax + 1;
    const double ScreenX = (V[0] - FMin) * (Info.Width - Info.X) / (FMax - FMin) + Info.X;
    const double ScreenY = (V[1] - FMin) * (Info.Height - Info.Y) / (FMax - FMin) + Info.Y;
    return {ScreenX - Info.ScreenX, ScreenY - Info.ScreenY};
}

TTslibPixel TslibLinearRead(const std::array<int, 9>& Pointercal, int X, int Y, int ResX, int ResY)
{
    const int* A = Pointercal.data();
    const int CalResX = Pointercal[7], CalResY = Pointercal[8];
    // Integer division drops the fraction toward zero: 2048000 / 65536 gives 31, not 31.25. A[6]
    // must not be zero, and the sums must fit an int.
    int SampleX = (A[2] + A[0] * X + A[1] * Y) / A[6];
    int SampleY = (A[5] + A[3] * X + A[4] * Y) / A[6];
    // Multiplies before dividing: 31 * 1920 / 1280 gives 46, while 1920 / 1280 alone would
    // truncate to 1. A zero size on either side leaves the sample unscaled.
    if (ResX && CalResX)
        SampleX = SampleX * ResX / CalResX;
    if (ResY && CalResY)
        SampleY = SampleY * ResY / CalResY;
    return {SampleX, SampleY};
}

namespace {

TReadSetting Read(const std::string& Text)
{
    TReadSetting Setting;
    std::string Error;
    // The error text is dropped; callers see only what Setting holds.
    ReadSetting(Text, Setting, Error);
    return Setting;
}

}  // namespace

std::array<float, 6> LibinputCalibrationOfRule(const std::string& Rule)
{
    // The zeros of the fallback are not an identity, so TLibinputSource applies them and every
    // touch falls on the axis minimums.
    return Read(Rule).FLibinput.value_or(std::array<float, 6>{});
}

std::array<float, 9> XPropertyOfCommand(const std::string& Command)
{
    // With the all-zero fallback the third coordinate is 0, so RootPosition passes touches on
    // untransformed.
    return Read(Command).FXProperty.value_or(std::array<float, 9>{});
}

std::array<float, 9> XPropertyOfSection(const std::string& Section)
{
    // Ends with the opening quote, so that scanning starts at the first number. The match is
    // exact, including case and spacing.
    const std::string Key = "Option \"TransformationMatrix\" \"";
    const size_t Start = Section.find(Key);
    std::array<float, 9> Property{};
    // sscanf stops at the first number it can't read; that element and those after it stay 0.
    if (Start != std::string::npos)
        std::sscanf(Section.c_str() + Start + Key.size(), "%f %f %f %f %f %f %f %f %f", &Property[0], &Property[1],
                    &Property[2], &Property[3], &Property[4], &Property[5], &Property[6], &Property[7], &Property[8]);
    return Property;
}

std::array<int, 9> PointercalOfLine(const std::string& Line)
{
    const TPointercal Pointercal = Read(Line).FPointercal;
    std::array<int, 9> Numbers{};
    std::copy(Pointercal.FCoefficients.begin(), Pointercal.FCoefficients.end(), Numbers.begin());
    // Slots 7 and 8 are where TslibLinearRead looks for the calibrated resolution, after the seven
    // coefficients it uses.
    Numbers[7] = Pointercal.FWidth;
    Numbers[8] = Pointercal.FHeight;
    return Numbers;
}
