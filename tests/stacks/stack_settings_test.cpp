// The fits and the settings' numbers: the least-squares map, the
// perspective map through four corners, the projective map nearest a
// calibration's taps, and each stack's normalisation for axes with their own
// minimum and range, checked by applying the setting as the stack does
// (stack_sources.h).
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "stacks/affine_fit.h"
#include "stacks/perspective_map.h"
#include "stacks/projective_fit.h"
#include "stacks/raw_samples.h"
#include "stacks/setting_text.h"
#include "stacks/stack_fit.h"
#include "stacks/stack_outputs.h"
#include "stacks/stack_settings.h"
#include "tests/stacks/stack_sources.h"

namespace {

// The constructor with one number takes a count of readings, so the last sample is RawSize - 1.
// Above 256 readings the expected samples are Index * (RawSize - 1) / 255, rounded to the nearest
// integer: for 4096, sample 1 is 16.06, hence 16, and sample 128 is 2055.53, hence 2056.
TEST(RawSamples, EveryPointUpTo256AndAnEvenGridAbove)
{
    struct Case {
        int32_t RawSize;
        size_t Count;
        int32_t Second;
        int32_t Middle; // the 128th
    };
    const Case Cases[] = {{2, 2, 1, 1}, {255, 255, 1, 128}, {256, 256, 1, 128}, {257, 256, 1, 129},
                          {4096, 256, 16, 2056}, {32768, 256, 128, 16448}};
    for (const Case& C : Cases) {
        const TRawSamples Samples(C.RawSize);
        const std::vector<int32_t>& Axis = Samples.UAxis();
        EXPECT_EQ(Samples.VAxis(), Axis) << C.RawSize;
        ASSERT_EQ(Axis.size(), C.Count) << C.RawSize;
        EXPECT_EQ(Samples.CoversEveryPoint(), C.RawSize <= 256) << C.RawSize;
        EXPECT_EQ(Axis.front(), 0);
        EXPECT_EQ(Axis.back(), C.RawSize - 1);
        EXPECT_EQ(Axis[1], C.Second) << C.RawSize;
        // An axis of 2 samples has no index 128, so the index is clamped to the last one.
        EXPECT_EQ(Axis[std::min<size_t>(128, Axis.size() - 1)], C.Middle) << C.RawSize;
        // adjacent_find looks for a neighbouring pair that does not ascend. Finding none proves
        // the axis strictly ascending, so the rounding gives no reading twice.
        EXPECT_TRUE(std::adjacent_find(Axis.begin(), Axis.end(), std::greater_equal<>()) == Axis.end()) << C.RawSize;
        // u in the outer loop, as in a table.
        EXPECT_EQ(Samples.At(1).X, 0);
        EXPECT_EQ(Samples.At(1).Y, Axis[1]);
        EXPECT_EQ(Samples.At(Axis.size()).X, Axis[1]);
    }
}

// This constructor takes the largest reading of each axis, not a count: a maximum of 200 gives the
// 201 readings 0 to 200, while 4095 is thinned to 256 samples.
TEST(RawSamples, ARectangleSamplesEachAxisByItsOwnReadings)
{
    struct Case {
        TEckenrichterPoint Maximum;
        size_t UCount, VCount;
        int32_t ULast, VLast;
        // True only where neither axis is thinned: 4095 by 200 is false although v keeps all its
        // readings.
        bool Every;
    };
    const Case Cases[] = {
        {{4095, 200}, 256, 201, 4095, 200, false},
        {{199, 32767}, 200, 256, 199, 32767, false},
        {{199, 150}, 200, 151, 199, 150, true},
        // A device axis of one raw reading, or none that the device can
        // give, keeps the one sample 0.
        {{0, 300}, 1, 256, 0, 300, false},
        {{-5, 1}, 1, 2, 0, 1, true},
    };
    for (const Case& C : Cases) {
        const TRawSamples Samples(C.Maximum);
        const std::string Name = std::to_string(C.Maximum.X) + ',' + std::to_string(C.Maximum.Y);
        ASSERT_EQ(Samples.UAxis().size(), C.UCount) << Name;
        ASSERT_EQ(Samples.VAxis().size(), C.VCount) << Name;
        EXPECT_EQ(Samples.UAxis().back(), C.ULast) << Name;
        EXPECT_EQ(Samples.VAxis().back(), C.VLast) << Name;
        EXPECT_EQ(Samples.CoversEveryPoint(), C.Every) << Name;
        EXPECT_EQ(Samples.Count(), C.UCount * C.VCount) << Name;
        // u in the outer loop: the last sample of the first column, then the
        // first of the second.
        EXPECT_EQ(Samples.At(C.VCount - 1).X, 0) << Name;
        EXPECT_EQ(Samples.At(C.VCount - 1).Y, C.VLast) << Name;
        // With a single column Count() equals VCount, so index VCount would already lie past the
        // last sample.
        if (C.UCount > 1) {
            EXPECT_EQ(Samples.At(C.VCount).X, Samples.UAxis()[1]) << Name;
            EXPECT_EQ(Samples.At(C.VCount).Y, 0) << Name;
        }
    }
}

TEST(AffineFit, AnAffineTableIsMetAtTheCentresOfItsPixels)
{
    const TRawSamples Samples(300);
    std::vector<TEckenrichterPoint> Results;
    for (size_t Index = 0; Index < Samples.Count(); ++Index) {
        const TEckenrichterPoint Raw = Samples.At(Index);
        Results.push_back({3 * Raw.X + 2 * Raw.Y + 7, -Raw.X + 5 * Raw.Y - 4});
    }
    const TAffineMap Map = FitAffine(Samples, Results);
    const double Expected[2][3] = {{3, 2, 7.5}, {-1, 5, -3.5}};
    for (int Row = 0; Row < 2; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            EXPECT_NEAR(Map.F[Row][Column], Expected[Row][Column], 1e-9) << Row << ',' << Column;
}

// Both rows are divided by the same W, so a factor common to all nine elements changes nothing.
// The point must not lie where W is 0.
TScreenPosition Projected(const TProjectiveMap& Map, double U, double V)
{
    const double W = Map.F[2][0] * U + Map.F[2][1] * V + Map.F[2][2];
    return {(Map.F[0][0] * U + Map.F[0][1] * V + Map.F[0][2]) / W,
            (Map.F[1][0] * U + Map.F[1][1] * V + Map.F[1][2]) / W};
}

// Four corners alone do not tell a perspective map from another map through them, such as a
// bilinear one. A fifth point does, because a perspective map keeps straight lines straight.
TEST(PerspectiveMap, CarriesEachCornerOntoItsTargetAndLinesOntoLines)
{
    // The corners run round the quadrilateral, so 0 and 2 are opposite, as are 1 and 3. The
    // diagonals below depend on that order.
    const TEckenrichterPoint Source[4] = {{371, 290}, {3712, 341}, {3779, 3811}, {305, 3731}};
    const TScreenPosition Target[4] = {{40.5, 24.5}, {759.5, 24}, {700, 455}, {40, 400.25}};
    const TProjectiveMap Map = PerspectiveThroughCorners(Source, Target);
    for (int Corner = 0; Corner < 4; ++Corner) {
        const TScreenPosition At = Projected(Map, Source[Corner].X, Source[Corner].Y);
        EXPECT_NEAR(At.FX, Target[Corner].FX, 1e-9) << Corner;
        EXPECT_NEAR(At.FY, Target[Corner].FY, 1e-9) << Corner;
    }
    // The crossing of the source's diagonals lands on the target's.
    const auto Crossing = [](TScreenPosition A, TScreenPosition B, TScreenPosition C, TScreenPosition D) {
        // T is the share of the way from A to B at which the line through C and D is met, a
        // quotient of two cross products with D - C. It needs lines that are not parallel.
        const double T = ((C.FX - A.FX) * (D.FY - C.FY) - (C.FY - A.FY) * (D.FX - C.FX)) /
                         ((B.FX - A.FX) * (D.FY - C.FY) - (B.FY - A.FY) * (D.FX - C.FX));
        return TScreenPosition{A.FX + T * (B.FX - A.FX), A.FY + T * (B.FY - A.FY)};
    };
    TScreenPosition Raw[4];
    for (int Corner = 0; Corner < 4; ++Corner)
        Raw[Corner] = {double(Source[Corner].X), double(Source[Corner].Y)};
    const TScreenPosition Middle = Crossing(Raw[0], Raw[2], Raw[1], Raw[3]);
    const TScreenPosition Expected = Crossing(Target[0], Target[2], Target[1], Target[3]);
    const TScreenPosition At = Projected(Map, Middle.FX, Middle.FY);
    EXPECT_NEAR(At.FX, Expected.FX, 1e-9);
    EXPECT_NEAR(At.FY, Expected.FY, 1e-9);
}

// The calibrator's nine crosses on a 1280 x 800 screen, each aimed at its
// pixel's centre.
const TScreenPosition CrossAims[9] = {{160.5, 100.5}, {1120.5, 100.5}, {1120.5, 700.5}, {160.5, 700.5},
                                      {640.5, 400.5}, {640.5, 100.5},  {1120.5, 400.5}, {640.5, 700.5},
                                      {160.5, 400.5}};

// A panel seen at an angle: raw readings from the screen.
const TProjectiveMap ScreenToRaw = {{{7.1, 0.4, 480}, {-0.2, 6.9, 330}, {-6e-5, 4e-5, 1}}};

// The readings where the taps at the crosses read, on the screen through
// Map, each aim moved by Miss[i] first: a finger a little off.
std::vector<TAimedReading> TapsThrough(const TProjectiveMap& Map, std::span<const TScreenPosition> Miss = {})
{
    std::vector<TAimedReading> Taps;
    for (size_t Index = 0; Index < 9; ++Index) {
        const TScreenPosition Off = Index < Miss.size() ? Miss[Index] : TScreenPosition{0, 0};
        const TScreenPosition Raw = Projected(Map, CrossAims[Index].FX + Off.FX, CrossAims[Index].FY + Off.FY);
        Taps.push_back({Raw.FX, Raw.FY, CrossAims[Index]});
    }
    return Taps;
}

// Up to 2.5 pixels, no two alike.
const TScreenPosition Misses[9] = {{1.5, -0.5}, {-2.5, 1}, {0.5, 2}, {-1, -1.5}, {2, 0.25},
                                   {-0.75, 2.5}, {1.25, -2}, {-2, -0.5}, {0.5, 1.75}};

// The sum of the squared distances on the screen between where Map carries
// each reading and its aim.
double SquaredMisses(const TProjectiveMap& Map, std::span<const TAimedReading> Taps)
{
    double Sum = 0;
    for (const TAimedReading& Tap : Taps) {
        const TScreenPosition At = Projected(Map, Tap.FU, Tap.FV);
        Sum += (At.FX - Tap.FAim.FX) * (At.FX - Tap.FAim.FX) + (At.FY - Tap.FAim.FY) * (At.FY - Tap.FAim.FY);
    }
    return Sum;
}

// The map through the first four taps onto their aims, each aim moved by
// Off, as a start.
TProjectiveMap ThroughCorners(std::span<const TAimedReading> Taps, TScreenPosition Off)
{
    TEckenrichterPoint Corners[4];
    TScreenPosition Aims[4];
    for (int Corner = 0; Corner < 4; ++Corner) {
        Corners[Corner] = {static_cast<int32_t>(std::lround(Taps[Corner].FU)),
                           static_cast<int32_t>(std::lround(Taps[Corner].FV))};
        Aims[Corner] = {Taps[Corner].FAim.FX + (Corner % 2 ? Off.FX : -Off.FX),
                        Taps[Corner].FAim.FY + (Corner < 2 ? Off.FY : -Off.FY)};
    }
    return PerspectiveThroughCorners(Corners, Aims);
}

TEST(AffineFit, TapsLeaveResidualsThatNoAffineChangeLessens)
{
    const TAffineMap Panel = {{{0.16, -0.01, -40}, {0.004, 0.21, -25}}};
    std::vector<TAimedReading> Taps;
    for (size_t Index = 0; Index < 9; ++Index) {
        const double U = 250 + 900 * (Index % 3) + 37.0 * Index, V = 180 + 1100 * (Index / 3) - 11.0 * Index;
        const TScreenPosition At = Panel.At(U, V);
        Taps.push_back({U, V, {At.FX + Misses[Index].FX, At.FY + Misses[Index].FY}});
    }
    const TAffineMap Map = FitAffine(Taps);
    // The normal equations: each residual's sum, and its sums weighted by u
    // and by v, vanish.
    double Sums[2][3] = {};
    for (const TAimedReading& Tap : Taps) {
        const TScreenPosition At = Map.At(Tap.FU, Tap.FV);
        const double Residual[2] = {At.FX - Tap.FAim.FX, At.FY - Tap.FAim.FY};
        for (int Row = 0; Row < 2; ++Row) {
            Sums[Row][0] += Residual[Row] * Tap.FU;
            Sums[Row][1] += Residual[Row] * Tap.FV;
            Sums[Row][2] += Residual[Row];
        }
    }
    for (int Row = 0; Row < 2; ++Row) {
        EXPECT_NEAR(Sums[Row][0], 0, 1e-7) << Row;
        EXPECT_NEAR(Sums[Row][1], 0, 1e-7) << Row;
        EXPECT_NEAR(Sums[Row][2], 0, 1e-10) << Row;
    }
    // It meets the aims' mean at the readings' mean.
    double MissSum[2] = {};
    for (const TScreenPosition& Miss : Misses) {
        MissSum[0] += Miss.FX;
        MissSum[1] += Miss.FY;
    }
    const TScreenPosition Centroid = ReadingCentroid(Taps);
    const TScreenPosition AtCentroid = Map.At(Centroid.FX, Centroid.FY);
    EXPECT_NEAR(AtCentroid.FX, Panel.At(Centroid.FX, Centroid.FY).FX + MissSum[0] / 9, 1e-9);
    EXPECT_NEAR(AtCentroid.FY, Panel.At(Centroid.FX, Centroid.FY).FY + MissSum[1] / 9, 1e-9);

    // Taps on the panel's map give the map.
    for (size_t Index = 0; Index < 9; ++Index)
        Taps[Index].FAim = Panel.At(Taps[Index].FU, Taps[Index].FV);
    const TAffineMap Exact = FitAffine(Taps);
    for (int Row = 0; Row < 2; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            EXPECT_NEAR(Exact.F[Row][Column], Panel.F[Row][Column], 1e-9) << Row << ',' << Column;
}

TEST(ProjectiveFit, FindsThePanelsMapFromAStartOffIt)
{
    const std::vector<TAimedReading> Taps = TapsThrough(ScreenToRaw);
    // The corners' aims 6 pixels off, their readings rounded.
    const TProjectiveMap Start = ThroughCorners(Taps, {6, -4});
    ASSERT_GT(SquaredMisses(Start, Taps), 100);
    const TProjectiveMap Map = FitProjective(Taps, Start);
    for (const TAimedReading& Tap : Taps) {
        const TScreenPosition At = Projected(Map, Tap.FU, Tap.FV);
        EXPECT_NEAR(At.FX, Tap.FAim.FX, 1e-6) << Tap.FU << ',' << Tap.FV;
        EXPECT_NEAR(At.FY, Tap.FAim.FY, 1e-6) << Tap.FU << ',' << Tap.FV;
    }
    EXPECT_EQ(Map.F[2][2], 1);
}

TEST(ProjectiveFit, LeavesTheLeastSumOfSquaredDistancesOnTheScreen)
{
    const std::vector<TAimedReading> Taps = TapsThrough(ScreenToRaw, Misses);
    const TProjectiveMap Start = ThroughCorners(Taps, {0, 0});
    const TProjectiveMap Map = FitProjective(Taps, Start);
    const double Least = SquaredMisses(Map, Taps);
    EXPECT_LT(Least, SquaredMisses(Start, Taps));
    // A minimum of the distances on the screen, not of an algebraic error:
    // no small change of any number but the constant 1 lessens the sum.
    for (int Index = 0; Index < 8; ++Index) {
        for (const double Sign : {-1.0, 1.0}) {
            TProjectiveMap Moved = Map;
            double& Number = Moved.F[Index / 3][Index % 3];
            Number += Sign * 1e-4 * std::fabs(Number);
            EXPECT_GT(SquaredMisses(Moved, Taps), Least) << Index << ' ' << Sign;
        }
    }
}

TEST(ProjectiveFit, FourTapsKeepTheMapThroughThem)
{
    const std::vector<TAimedReading> Taps = TapsThrough(ScreenToRaw, Misses);
    const std::span<const TAimedReading> Corners(Taps.data(), 4);
    const TProjectiveMap Map = FitProjective(Corners, ThroughCorners(Corners, {3, 3}));
    for (const TAimedReading& Tap : Corners) {
        const TScreenPosition At = Projected(Map, Tap.FU, Tap.FV);
        EXPECT_NEAR(At.FX, Tap.FAim.FX, 1e-6) << Tap.FU << ',' << Tap.FV;
        EXPECT_NEAR(At.FY, Tap.FAim.FY, 1e-6) << Tap.FU << ',' << Tap.FV;
    }
}

TEST(ProjectiveFit, AimsAllAtOnePointGiveAFiniteMap)
{
    // A screen of one pixel puts every cross at 0, 0.
    std::vector<TAimedReading> Taps = TapsThrough(ScreenToRaw);
    for (TAimedReading& Tap : Taps)
        Tap.FAim = {0.5, 0.5};
    const TProjectiveMap Map = FitProjective(Taps, ThroughCorners(Taps, {0, 0}));
    for (const auto& Row : Map.F)
        for (const double Number : Row)
            EXPECT_TRUE(std::isfinite(Number));
    const TScreenPosition At = Projected(Map, Taps[4].FU, Taps[4].FV);
    EXPECT_NEAR(At.FX, 0.5, 1e-6);
    EXPECT_NEAR(At.FY, 0.5, 1e-6);
}

// A device whose axes start below 0 and pass 32768 (shift 3): each
// stack's setting, fitted to taps on a map it can hold, lands every tap on
// its cross, applied as the stack applies it.
TEST(TapFit, EachStacksSettingLandsEveryTapOnItsCrossWhereItsMapHoldsThePanel)
{
    const TRawReadings Readings = RawReadingsOf({{-70000, 69999}, {5000, 104999}});
    ASSERT_EQ(Readings.FShift, 3);
    const TScreenSize Screen = {1280, 800};
    const TAbsinfo X = {-70000, 69999}, Y = {5000, 104999};
    // Device readings from the screen: an affine panel and one seen at an
    // angle.
    const TProjectiveMap Affine = {{{101, 3.5, -66000}, {-2.25, 118, 9000}, {0, 0, 1}}};
    const TProjectiveMap Angled = {{{101, 3.5, -66000}, {-2.25, 118, 9000}, {-1.5e-4, 1e-4, 1}}};
    for (const TProjectiveMap* Panel : {&Affine, &Angled}) {
        std::vector<TAimedTap> Taps;
        for (const TScreenPosition& Aim : CrossAims) {
            const TScreenPosition Device = Projected(*Panel, Aim.FX, Aim.FY);
            Taps.push_back({{static_cast<int32_t>(std::lround(Device.FX)), static_cast<int32_t>(std::lround(Device.FY))},
                            Aim});
        }
        const TStackSettings Settings = FitStacksToTaps(Taps, Screen, Readings);
        const TLibinputSource Libinput(LibinputCalibrationOfRule(UdevRule(Settings.FLibinput, std::nullopt)), X, Y);
        const TXServerSource Server(XPropertyOfCommand(XinputCommand(Settings.FXTransform, "Touch")), X, Y);
        ASSERT_TRUE(Settings.FPointercal);
        const std::array<int, 9> Pointercal = PointercalOfLine(PointercalLine(*Settings.FPointercal));
        for (const TAimedTap& Tap : Taps) {
            const int32_t U = Tap.FDevice.X, V = Tap.FDevice.Y;
            const double CrossX = std::floor(Tap.FAim.FX), CrossY = std::floor(Tap.FAim.FY);
            const TScreenPoint Root = Server.RootPosition(U, V, Screen.FWidth, Screen.FHeight);
            EXPECT_EQ(std::trunc(Root.X), CrossX) << U << ',' << V;
            EXPECT_EQ(std::trunc(Root.Y), CrossY) << U << ',' << V;
            if (Panel != &Affine)
                continue;
            const TScreenPoint Position = Libinput.Transformed(U, V, Screen.FWidth, Screen.FHeight);
            EXPECT_EQ(std::floor(Position.X), CrossX) << U << ',' << V;
            EXPECT_EQ(std::floor(Position.Y), CrossY) << U << ',' << V;
            const TTslibPixel Pixel = TslibLinearRead(Pointercal, U, V, Screen.FWidth, Screen.FHeight);
            EXPECT_EQ(Pixel.X, CrossX) << U << ',' << V;
            EXPECT_EQ(Pixel.Y, CrossY) << U << ',' << V;
        }
    }
}

// Axes as a calibrator meets them: a minimum other than 0, ranges unequal.
const TDeviceAxes OffsetAxes = {{100, 3995}, {-50, 2000}};
// Stretching the axes over this screen gives 1280 / 3896 = 0.3285 pixels per u reading and 800 /
// 2051 = 0.3901 per v reading, so the map below differs only slightly from the plain stretch.
const TScreenSize Screen = {1280, 800};
// x = 0.33 (u - 100) - 0.004 v + 2.5, y = 0.01 u + 0.39 (v + 50) - 1.25.
const TAffineMap Map = {{{0.33, -0.004, -33 + 2.5}, {0.01, 0.39, 19.5 - 1.25}}};

// TLibinputSource undoes the normalisation with the same axes, so a minimum or range taken from
// the wrong axis would show up as a displaced position.
TEST(StackSettings, LibinputsMatrixNormalisesEachAxisByItsOwnMinimumAndRange)
{
    const TLibinputMatrix Matrix = LibinputMatrixOf(Map, OffsetAxes, Screen);
    std::array<float, 6> Calibration;
    for (int Index = 0; Index < 6; ++Index)
        Calibration[Index] = static_cast<float>(Matrix[Index]);
    const TLibinputSource Libinput(Calibration, {100, 3995}, {-50, 2000});
    // libinput truncates to whole device units toward zero: with the half
    // unit the setting adds, a position lies within half a unit of the map
    // where the calibrated reading is positive, and within one and a half
    // where it is negative (here about where v is), which truncation rounds
    // up.
    const double Unit[2] = {double(Screen.FWidth) / 3896, double(Screen.FHeight) / 2051};
    for (const int32_t U : {100, 101, 2000, 3994, 3995}) {
        for (const int32_t V : {-50, -1, 5, 999, 2000}) {
            const TScreenPosition Exact = Map.At(U, V);
            const TScreenPoint Position = Libinput.Transformed(U, V, Screen.FWidth, Screen.FHeight);
            // At u = 100, v = -1 the map gives y = 18.86 pixels, which is the reading 18.86 * 2051
            // / 800 - 50 = -1.65. With the half unit it is -1.15, truncated to -1: 0.65 units off,
            // more than the narrow slack allows.
            const double Slack = V < 5 ? 1.5 : 0.5;
            // X needs no wider slack. Its lowest position here, 2.5 - 0.004 * 2000 = -5.5 pixels,
            // is still the positive reading 83.3, because u starts at 100.
            EXPECT_NEAR(Position.X, Exact.FX, 0.5 * Unit[0] + 1e-3) << U << ',' << V;
            EXPECT_NEAR(Position.Y, Exact.FY, Slack * Unit[1] + 1e-3) << U << ',' << V;
        }
    }
}

TEST(StackSettings, TheXMatrixNormalisesEachAxisAndKeepsThePerspective)
{
    const TProjectiveMap Projective = {{{0.33, -0.004, -30.5}, {0.01, 0.39, 18.25}, {1e-5, -2e-5, 1}}};
    const TXTransformMatrix Matrix = XTransformOf(Projective, OffsetAxes, Screen);
    // At the axes' minimums the map's divisor is 1 + 0.001 + 0.001 = 1.002, so the whole matrix
    // has to be divided by it to end in 1. That leaves the positions as they are.
    EXPECT_EQ(Matrix[8], 1);
    std::array<float, 9> Property;
    for (int Index = 0; Index < 9; ++Index)
        Property[Index] = static_cast<float>(Matrix[Index]);
    const TXServerSource Server(Property, {100, 3995}, {-50, 2000});
    for (const int32_t U : {100, 101, 2000, 3994, 3995}) {
        for (const int32_t V : {-50, 0, 999, 2000}) {
            const TScreenPosition Exact = Projected(Projective, U, V);
            // The server clips at 65535 of 65536 steps, so the largest x it can return is 1279.98.
            // The limits below stay one pixel clear of that.
            const TScreenPoint Root = Server.RootPosition(U, V, Screen.FWidth, Screen.FHeight);
            // Within the float matrix's rounding, where the server does not
            // clip to the screen.
            if (Exact.FX >= 0 && Exact.FX < Screen.FWidth - 1) {
                EXPECT_NEAR(Root.X, Exact.FX, 1e-3) << U << ',' << V;
            }
            // Each axis has its own condition, since a point clipped in one direction is still
            // exact in the other.
            if (Exact.FY >= 0 && Exact.FY < Screen.FHeight - 1) {
                EXPECT_NEAR(Root.Y, Exact.FY, 1e-3) << U << ',' << V;
            }
        }
    }
}

// Unlike the two matrices, these coefficients act on readings as the device gives them, so no
// minimum or range is divided out. Only the rounding to whole steps of 1/65536 separates them from
// the map.
TEST(StackSettings, PointercalTakesRawReadingsAtTslibsDivisor)
{
    const std::optional<TPointercal> Pointercal = PointercalOf(Map, {2000, 975}, OffsetAxes, Screen);
    ASSERT_TRUE(Pointercal);
    const std::array<int32_t, 7>& A = Pointercal->FCoefficients;
    EXPECT_EQ(A[6], 65536);
    EXPECT_EQ(A[0], 21627); // 0.33 * 65536 = 21626.88
    EXPECT_EQ(A[1], -262);  // -0.004 * 65536 = -262.144
    // The line's screen size equals the resolution passed to TslibLinearRead, so its rescaling
    // leaves the pixel unchanged.
    const std::array<int, 9> Line = {A[0], A[1], A[2], A[3], A[4], A[5], A[6], Screen.FWidth, Screen.FHeight};
    // From u = 500 on, all positions are positive; the lowest y is 5 - 1.25 = 3.75. At u = 100, v
    // = -50 it would be -0.25, which integer division turns into 0 where floor gives -1.
    for (const int32_t U : {500, 2000, 3995}) {
        for (const int32_t V : {-50, 975, 2000}) {
            const TScreenPosition Exact = Map.At(U, V);
            // The rounded slopes move a point by at most half a step per
            // reading from the centroid, where the constant holds the map.
            const double Slack = 0.5 * (std::abs(U - 2000) + std::abs(V - 975) + 1) / 65536;
            EXPECT_NEAR((A[2] + double(A[0]) * U + double(A[1]) * V) / 65536, Exact.FX, Slack) << U << ',' << V;
            EXPECT_NEAR((A[5] + double(A[3]) * U + double(A[4]) * V) / 65536, Exact.FY, Slack) << U << ',' << V;
            const TTslibPixel Pixel = TslibLinearRead(Line, U, V, Screen.FWidth, Screen.FHeight);
            for (const auto& [Got, Want] : {std::pair{Pixel.X, Exact.FX}, std::pair{Pixel.Y, Exact.FY}}) {
                // Within Slack of a whole pixel the rounded coefficients may fall on either side
                // of it, so the pixel is compared only further away. The largest Slack here is 0.5
                // * (1995 + 1025 + 1) / 65536 = 0.023.
                const double Fraction = Want - std::floor(Want);
                if (Fraction > Slack && Fraction < 1 - Slack) {
                    EXPECT_EQ(Got, std::floor(Want)) << U << ',' << V;
                }
            }
        }
    }
}

TEST(StackSettings, TslibsSumsWrapAtAReadingFarBeyondTheAxes)
{
    const TTslibOutput Tslib({{65536, 0, 0, 0, 65536, 65536 * 3, 65536}, 800, 480});
    EXPECT_EQ(Tslib.Pixel(100, 5).X, 100);
    EXPECT_EQ(Tslib.Pixel(100, 5).Y, 8);
    // 65536 * 40000 = 2621440000 wraps to -1673527296, 65536 * 32768 + 3 *
    // 65536 to 3 * 65536 - 2^31, 65536 * -2^31 to 0.
    EXPECT_EQ(Tslib.Pixel(40000, 0).X, -25536);
    EXPECT_EQ(Tslib.Pixel(0, 32768).Y, 3 - 32768);
    EXPECT_EQ(Tslib.Pixel(INT32_MIN, 0).X, 0);
}

TEST(StackSettings, PointercalIsRefusedWhereTslibsIntegersCannotHoldIt)
{
    // The largest reading decides what fits. A slope of 1 gives 65536 * 32767 = 2147418112, just
    // below 2^31, but 1.5 gives 98304 * 32767 = 3221127168.
    const TDeviceAxes Axes = {{0, 32767}, {0, 32767}};
    const TScreenSize Wide = {32767, 32767};
    // Slopes of 2^15 pixels per reading pass 2^31 at the divisor.
    EXPECT_FALSE(PointercalOf({{{32768, 0, 0}, {0, 1, 0}}}, {0, 0}, Axes, Wide));
    // A slope that fits, whose product with the largest reading does not.
    EXPECT_FALSE(PointercalOf({{{1, 0, 0}, {0, 1.5, 0}}}, {0, 0}, Axes, Wide));
    // 0.9 becomes 58982, and 58982 * 32767 = 1932663194 fits. So does the later product of pixel
    // and resolution, about 29490 * 32767 = 966 million.
    EXPECT_TRUE(PointercalOf({{{0.9, 0, 0}, {0, 0.9, 0}}}, {0, 0}, Axes, Wide));
}

// The rule's numbers never take an exponent: libinput refuses the whole
// matrix for one (safe_atod).
TEST(SettingText, TheUdevRuleMatchesTheNamedDeviceOrEveryTouchscreen)
{
    const TLibinputMatrix Matrix = {1.5, 0, -0.25, 0, 1, 1e-7};
    EXPECT_EQ(UdevRule(Matrix, std::nullopt),
              "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", ENV{ID_INPUT_TOUCHSCREEN}==\"1\", "
              "ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1.5 0 -0.25 0 1 0.0000001\"\n");
    struct Case {
        std::string_view Name;
        std::string_view Pattern;
    };
    const Case Cases[] = {
        {"Goodix Capacitive TouchScreen", "Goodix Capacitive TouchScreen"},
        {"it's $HOME `x`", "it's $HOME `x`"},
        {"a*b?c[d]e|f\\g", "a?b?c?d?e?f?g"},
        {"Ber\xC3\xBChrung", "Ber\xC3\xBChrung"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(UdevRule(Matrix, C.Name), "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", ATTRS{name}==\"" +
                                                std::string(C.Pattern) +
                                                "\", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1.5 0 -0.25 0 1 0.0000001\"\n");
}

// A double quote would end the value early and a line break would end the rule. Pattern characters
// are no reason to refuse a name, because UdevRule replaces them.
TEST(SettingText, AUdevRuleHoldsNoDoubleQuoteAndNoControlCharacter)
{
    const std::string_view Held[] = {"Goodix Capacitive TouchScreen", "it's $HOME `x` a*b", "Ber\xC3\xBChrung"};
    // The length 4 is needed: built from the pointer alone, the view would stop at the zero byte
    // and hold the acceptable name "nul".
    const std::string_view Refused[] = {"a \"b\"", "line\nbreak", "tab\t", "del\x7f", std::string_view("nul\0", 4)};
    for (const std::string_view Name : Held)
        EXPECT_TRUE(UdevRuleCanHold(Name)) << Name;
    for (const std::string_view Name : Refused)
        EXPECT_FALSE(UdevRuleCanHold(Name)) << Name;
}

// Nine significant digits are enough to bring any float back exactly, and both stacks' matrices
// are read into floats. Negative zero is written without its sign.
TEST(SettingText, NumbersHaveNineSignificantDigits)
{
    const TXTransformMatrix Matrix = {1.0 / 3, -2.0 / 3, 123456789.5, 1e-10, -0.0, 0.000123456789123, 2, 0, 1};
    EXPECT_EQ(XinputCommand(Matrix, "T"),
              "xinput set-prop 'pointer:T' 'Coordinate Transformation Matrix' 0.333333333 -0.666666667 123456790 "
              "1e-10 0 0.000123456789 2 0 1\n");
    EXPECT_EQ(PointercalLine({{13826, -3, -2127918, -157, 8171, -687338, 65536}, 800, 480}),
              "13826 -3 -2127918 -157 8171 -687338 65536 800 480\n");
}

TEST(SettingText, AShellWordHoldsAnyNameAsItIs)
{
    struct Case {
        std::string_view Name;
        std::string_view Word;
    };
    // Inside single quotes a shell takes everything literally except the single quote. That one
    // closes the word, follows as \' and opens the word again, so it's becomes 'it'\''s'.
    const Case Cases[] = {
        {"Touch", "'Touch'"},
        {"it's", "'it'\\''s'"},
        {"$(reboot) `x` \"q\" \\", "'$(reboot) `x` \"q\" \\'"},
        {"line\nbreak", "'line\nbreak'"},
        {"''", "''\\'''\\'''"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ShellWord(C.Name), C.Word);
}

}  // namespace
