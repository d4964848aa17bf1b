// Each setting the table tool writes, applied to every raw sample as its
// stack applies it (stack_sources.h): the largest and the RMS distance from
// the table, and where the largest lies, must be those the fit report gives.
// The same for devices whose axes start elsewhere than 0, differ in range,
// or are larger than the correction's raw readings, and for the X setting
// of a touchscreen on one monitor of several.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/table_command.h"
#include "model/eckenrichter_c.h"
#include "stacks/fit_report.h"
#include "stacks/setting_text.h"
#include "stacks/stack_fit.h"
#include "stacks/stack_outputs.h"
#include "table/table_methods.h"
#include "tests/stacks/stack_sources.h"

namespace {

// Recomputes, sample by sample, where each input stack puts a touch under a written setting, and
// demands the same figures as the fit report. The table tool's calibrations run through RunTable,
// which yields the setting on one stream and the report on the other; the device calibrations call
// FitStacks, ModelDistances and FitReport directly. ExpectedFigures compares the table's pixels
// with those of a callback that models the stack, and ReportedFigures cuts the matching line out
// of the report. The two are compared as strings, so sampling, order, ties and rounding must agree
// with the report's.
struct TCalibration {
    const char* Name;
    // Options and Setup state the same calibration twice: Options drives the tool, Setup the
    // expected figures. Change both together, or the comparison sets two different calibrations
    // against each other.
    std::vector<std::string_view> Options;
    TEckenrichterSetup Setup;
    int Width;
    int Height;
};

// On success Output holds the setting and Error the fit report; on failure the tests print Error
// as the reason.
struct TRun {
    int Status;
    std::string Output;
    std::string Error;
};

TRun RunTable(std::vector<std::string_view> Arguments)
{
    std::ostringstream Output, Error;
    const int Status = RunTableCommand(Arguments, Output, Error);
    return {Status, Output.str(), Error.str()};
}

// The report's samples of the raw readings 0..Count-1 of one axis: every
// one up to 256, an even grid of 256 above.
std::vector<int> AxisSamples(int Count)
{
    // Index 0 gives 0 and index 255 gives Count - 1, so both ends are sampled. For 4096 readings
    // the step is 4095 / 255, about 16.06: index 1 gives 16 and index 128 gives 2056. Above 256
    // readings the step is more than 1, so no reading comes twice.
    std::vector<int> Axis;
    if (Count <= 256) {
        for (int Reading = 0; Reading < Count; ++Reading)
            Axis.push_back(Reading);
        return Axis;
    }
    for (int Index = 0; Index < 256; ++Index)
        Axis.push_back(static_cast<int>(std::lround(Index * (Count - 1) / 255.0)));
    return Axis;
}

std::string Decimals(double Value)
{
    char Text[32];
    // to_chars ignores the locale, so the decimal point stays a point, and it writes no
    // terminating zero, which is why the string ends at Result.ptr.
    const auto Result = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::fixed, 2);
    return std::string(Text, Result.ptr);
}

struct TFigures {
    // As a report line gives them.
    std::string Text;
    // The distance before it is rounded to two decimals, for comparing with a bound; 0 when all
    // points agree.
    double Largest;
};

// The figures a report line must give for the pixels PixelAt puts each raw
// sample on, u in the outer loop, against the table of Setup on a screen of
// Width x Height.
TFigures ExpectedFigures(const TEckenrichterSetup& Setup, int Width, int Height, const std::vector<int>& UAxis,
                         const std::vector<int>& VAxis, const std::function<TEckenrichterPoint(int, int)>& PixelAt)
{
    // Setup must be one that EckenrichterPrepare accepts, with RawSize already filled in, since
    // each table pixel below comes from this one correction.
    TEckenrichterCorrection Correction;
    EckenrichterPrepare(&Setup, &Correction);
    // Both pixels are brought onto the screen before they are compared, so two positions beyond
    // the same edge count as equal. On a screen 800 wide, a table X of -500 and a stack X of -3
    // both become 0 and add no distance.
    auto OnScreen = [&](TEckenrichterPoint P) {
        return TEckenrichterPoint{std::clamp(P.X, 0, Width - 1), std::clamp(P.Y, 0, Height - 1)};
    };
    // Starting at -1 lets the first sample set the position even if its distance is 0. The sums
    // stay in integers, so comparisons are exact and the order of adding does not matter.
    long long Largest = -1, Sum = 0;
    int LargestU = 0, LargestV = 0;
    for (const int U : UAxis) {
        for (const int V : VAxis) {
            const TEckenrichterPoint Table = OnScreen(EckenrichterCorrect(&Correction, U, V));
            const TEckenrichterPoint Stack = OnScreen(PixelAt(U, V));
            const long long DX = Table.X - Stack.X, DY = Table.Y - Stack.Y;
            const long long Squared = DX * DX + DY * DY;
            Sum += Squared;
            // Strictly greater, so that of several equally distant samples the first counts, in
            // the order u outer, v inner. With >= the position would move to the last one and
            // could differ from the report's.
            if (Squared > Largest) {
                Largest = Squared;
                LargestU = U;
                LargestV = V;
            }
        }
    }
    const double LargestDistance = std::sqrt(static_cast<double>(Largest));
    // A largest distance of 0 means that every sample agrees, and the line then carries neither a
    // position nor an RMS.
    if (Largest == 0)
        return {"equal at every point", 0};
    // For example, four samples with squared distances 0, 1, 1 and 2 give a largest of 1.41 px
    // and, from a sum of 4 over 4 samples, an RMS of 1.00 px.
    const double Count = static_cast<double>(UAxis.size() * VAxis.size());
    return {"largest " + Decimals(LargestDistance) + " px at raw (" + std::to_string(LargestU) + ", " +
                std::to_string(LargestV) + "), RMS " + Decimals(std::sqrt(static_cast<double>(Sum) / Count)) + " px",
            LargestDistance};
}

// The same over the raw square of a calibration of the table tool.
std::string ExpectedFigures(const TCalibration& Calibration, const std::function<TEckenrichterPoint(int, int)>& PixelAt)
{
    const std::vector<int> Axis = AxisSamples(Calibration.Setup.RawSize);
    return ExpectedFigures(Calibration.Setup, Calibration.Width, Calibration.Height, Axis, Axis, PixelAt).Text;
}

// The figures of the report's line for Model, after the padding.
std::string ReportedFigures(const std::string& Report, const std::string& Model)
{
    // The newline and the two spaces tie the match to the start of a report line. Line is the
    // position of that newline, hence the 3 added below to get past all three characters.
    const size_t Line = Report.find("\n  " + Model);
    // This text equals no expected figures, so a missing line fails the comparison and names the
    // model in its message.
    if (Line == std::string::npos)
        return "no line for " + Model;
    const size_t End = Report.find('\n', Line + 1);
    const std::string Text = Report.substr(Line + 3 + Model.size(), End - Line - 3 - Model.size());
    return Text.substr(Text.find_first_not_of(' '));
}

// Options comes by value, so the additions go into a copy and the shared calibration keeps its own
// list.
std::vector<std::string_view> With(std::vector<std::string_view> Options, std::initializer_list<std::string_view> More)
{
    Options.insert(Options.end(), More);
    return Options;
}

// Source corner S0 belongs to target corner T0, and so on to S3 and T3; sources are raw readings,
// targets are pixels.
TEckenrichterSetup Setup(int32_t Method, int32_t Rounding, int32_t RawSize, TEckenrichterPoint S0,
                         TEckenrichterPoint S1, TEckenrichterPoint S2, TEckenrichterPoint S3, TEckenrichterPoint T0,
                         TEckenrichterPoint T1, TEckenrichterPoint T2, TEckenrichterPoint T3)
{
    return {Method, Rounding, RawSize, {S0, S1, S2, S3}, {T0, T1, T2, T3}};
}

// Where an entry leaves out an option, its Setup holds what the tool takes instead: a raw size of
// 256, the bilinear method, truncation, and the corners of the raw square as source corners. The
// third entry, for one, relies on all four, so its sources run from 0 to 255.
const TCalibration Calibrations[] = {
    {"a 12-bit panel, measured",
     {"--raw-size", "4096", "--method", "barycentric", "--source-corners", "371,290,3712,341,3779,3811,305,3731",
      "--corners", "40,24,759,24,759,455,40,455", "--screen", "800,480"},
     Setup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 4096, {371, 290}, {3712, 341}, {3779, 3811}, {305, 3731},
           {40, 24}, {759, 24}, {759, 455}, {40, 455}),
     800, 480},
    {"a byte panel, measured, rounded",
     {"--method", "barycentric", "--source-corners", "23,18,232,21,236,238,19,233", "--corners",
      "40,24,759,24,759,455,40,455", "--rounding", "nearest", "--screen", "800,480"},
     Setup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_NEAREST, 256, {23, 18}, {232, 21}, {236, 238}, {19, 233}, {40, 24},
           {759, 24}, {759, 455}, {40, 455}),
     800, 480},
    {"skewed targets, bilinear",
     {"--corners", "20,30,230,10,240,250,5,200", "--screen", "320,240"},
     Setup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, {0, 0}, {255, 0}, {255, 255}, {0, 255}, {20, 30},
           {230, 10}, {240, 250}, {5, 200}),
     320, 240},
    {"a raw square of 1000 over the whole screen",
     {"--raw-size", "1000", "--corners", "0,0,1023,0,1023,599,0,599", "--screen", "1024,600"},
     Setup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 1000, {0, 0}, {999, 0}, {999, 999}, {0, 999}, {0, 0},
           {1023, 0}, {1023, 599}, {0, 599}),
     1024, 600},
    {"a panel mounted mirrored",
     {"--method", "barycentric", "--source-corners", "250,4,3,9,7,251,248,247", "--corners",
      "0,0,799,0,799,479,0,479", "--screen", "800,480"},
     Setup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 256, {250, 4}, {3, 9}, {7, 251}, {248, 247}, {0, 0},
           {799, 0}, {799, 479}, {0, 479}),
     800, 480},
    {"targets far off the screen",
     {"--corners", "-500,-40,900,3,700,1200,-3000,260", "--screen", "800,480"},
     Setup(ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256, {0, 0}, {255, 0}, {255, 255}, {0, 255}, {-500, -40},
           {900, 3}, {700, 1200}, {-3000, 260}),
     800, 480},
};

TEST(StackApplication, LibinputsPixelsAreThoseTheReportGives)
{
    for (const TCalibration& Calibration : Calibrations) {
        const TRun Run = RunTable(With(Calibration.Options, {"--format", "libinput"}));
        ASSERT_EQ(Run.Status, 0) << Calibration.Name << ": " << Run.Error;
        // An axis from 0 to RawSize - 1 makes device readings and raw readings the same numbers,
        // so U and V go to the stack as they are.
        const TAbsinfo Axis{0, Calibration.Setup.RawSize - 1};
        // The matrix is taken from the printed rule and not from the fit, so the digits lost in
        // printing count in the expected figures too.
        const TLibinputSource Libinput(LibinputCalibrationOfRule(Run.Output), Axis, Axis);
        const std::string Expected = ExpectedFigures(Calibration, [&](int U, int V) {
            // The compositor takes the pixel the position falls in.
            const TScreenPoint Position = Libinput.Transformed(U, V, Calibration.Width, Calibration.Height);
            return TEckenrichterPoint{static_cast<int32_t>(std::floor(Position.X)),
                                      static_cast<int32_t>(std::floor(Position.Y))};
        });
        EXPECT_EQ(ReportedFigures(Run.Error, "affine, as libinput applies it (--format libinput)"), Expected)
            << Calibration.Name;
    }
}

TEST(StackApplication, TheXServersPixelsAreThoseTheReportGives)
{
    for (const TCalibration& Calibration : Calibrations) {
        // An xinput command has to name its device, hence the extra option. The xorg format shares
        // this report line, as its label says.
        const TRun Run = RunTable(With(Calibration.Options, {"--format", "xinput", "--device-name", "Touch"}));
        ASSERT_EQ(Run.Status, 0) << Calibration.Name << ": " << Run.Error;
        const TAbsinfo Axis{0, Calibration.Setup.RawSize - 1};
        const TXServerSource Server(XPropertyOfCommand(Run.Output), Axis, Axis);
        const std::string Expected = ExpectedFigures(Calibration, [&](int U, int V) {
            // Truncation differs from floor below zero alone, and there ExpectedFigures moves both
            // to pixel 0.
            const TScreenPoint Root = Server.RootPosition(U, V, Calibration.Width, Calibration.Height);
            return TEckenrichterPoint{static_cast<int32_t>(std::trunc(Root.X)),
                                      static_cast<int32_t>(std::trunc(Root.Y))};
        });
        EXPECT_EQ(ReportedFigures(Run.Error, "projective, as the X server applies it (--format xinput, xorg)"),
                  Expected)
            << Calibration.Name;
    }
}

TEST(StackApplication, TslibsPixelsAreThoseTheReportGives)
{
    for (const TCalibration& Calibration : Calibrations) {
        const TRun Run = RunTable(With(Calibration.Options, {"--format", "pointercal"}));
        ASSERT_EQ(Run.Status, 0) << Calibration.Name << ": " << Run.Error;
        const std::array<int, 9> Pointercal = PointercalOfLine(Run.Output);
        const std::string Expected = ExpectedFigures(Calibration, [&](int U, int V) {
            // tslib works in integers and yields whole pixels, so no rounding is chosen here as it
            // is for the other two stacks.
            const TTslibPixel Pixel = TslibLinearRead(Pointercal, U, V, Calibration.Width, Calibration.Height);
            return TEckenrichterPoint{Pixel.X, Pixel.Y};
        });
        EXPECT_EQ(ReportedFigures(Run.Error, "affine, as tslib applies it (--format pointercal)"), Expected)
            << Calibration.Name;
    }
}

TEST(StackApplication, EachMethodTheCalibrationAllowsIsReportedFromItsOwnTable)
{
    for (const TCalibration& Calibration : Calibrations) {
        const TRun Run = RunTable(With(Calibration.Options, {"--fit", "--point", "0,0"}));
        ASSERT_EQ(Run.Status, 0) << Calibration.Name << ": " << Run.Error;
        for (uint32_t Index = 0; Index < TableMethodCount; ++Index) {
            // The method alone changes; corners, rounding and raw size stay the calibration's.
            TEckenrichterSetup Other = Calibration.Setup;
            Other.Method = TableMethods[Index].FMethod;
            TEckenrichterCorrection Correction;
            const std::string Model = std::string(TableMethods[Index].FName) + ", the correction on the device";
            // A method that cannot use these corners must have no line in the report at all.
            if (EckenrichterPrepare(&Other, &Correction).Fault != ECKENRICHTER_USABLE) {
                EXPECT_EQ(Run.Error.find(Model), std::string::npos) << Calibration.Name;
                continue;
            }
            // The table to compare with is still that of the calibration's own method. For that
            // method both sides are the same correction, so its line must read "equal at every
            // point".
            const std::string Expected =
                ExpectedFigures(Calibration, [&](int U, int V) { return EckenrichterCorrect(&Correction, U, V); });
            EXPECT_EQ(ReportedFigures(Run.Error, Model), Expected) << Calibration.Name;
        }
    }
}

// A device as a calibrator meets it: its own axes, raw readings taken from
// them, and a calibration on those. Largest bounds the distance that each
// stack's setting may leave where its map can hold the calibration.
struct TDeviceCalibration {
    const char* Name;
    TDeviceAxes Axes;
    // RawSize is 0 in the table below, because it follows from the axes; the tests set it before
    // they fit or prepare anything.
    TEckenrichterSetup Setup;
    TScreenSize Screen;
    double LibinputLargest;
    double TslibLargest;
    double XLargest;
};

// Within a pixel on each axis: the stacks truncate to the pixel as the
// table does, each from its own map.
constexpr double OnePixel = 1.415;
// Beyond any distance between two pixels of a screen used here: the diagonal of 1920 x 1080 is
// about 2202 px. It drops the bound where the stack's map cannot follow the table, while the
// report's figures must still match.
constexpr double Unbounded = 1e9;

// In the first entry opposite source corners have equal sums, (300, 200) + (3700, 2850) = (3800,
// 350) + (200, 2700) = (4000, 3050), so an affine map to the target rectangle exists and every
// stack is bounded. In the second the X sums are 4150 and 4017, which takes a projective map, so
// the X server alone is bounded. The desktop test below takes the second entry by its index, so
// keep it in that place.
const TDeviceCalibration DeviceCalibrations[] = {
    {"a non-zero minimum, unequal ranges, affine (a parallelogram's corners)",
     {{100, 4195}, {-50, 2997}},
     Setup(ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_TRUNCATE, 0, {300, 200}, {3800, 350}, {3700, 2850}, {200, 2700},
           {40, 24}, {759, 24}, {759, 455}, {40, 455}),
     {800, 480},
     OnePixel,
     OnePixel,
     OnePixel},
    {"a non-zero minimum, unequal ranges, projective, rounded",
     {{100, 4195}, {-50, 2997}},
     Setup(ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_NEAREST, 0, {371, 290}, {3712, 341}, {3779, 2811}, {305, 2731},
           {40, 24}, {759, 24}, {759, 455}, {40, 455}),
     {800, 480},
     Unbounded,
     Unbounded,
     OnePixel},
    {"ranges above 32768, halved (shift 1), affine",
     {{0, 65535}, {-1000, 39999}},
     Setup(ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_TRUNCATE, 0, {2000, 1500}, {30000, 2500}, {29500, 19000},
           {1500, 18000}, {20, 10}, {1899, 10}, {1899, 1069}, {20, 1069}),
     {1920, 1080},
     OnePixel,
     OnePixel,
     OnePixel},
    {"ranges above 32768 from a negative minimum (shift 3), a barycentric table no stack holds",
     {{-70000, 69999}, {5000, 104999}},
     Setup(ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_TRUNCATE, 0, {1000, 800}, {16500, 600}, {16200, 11800},
           {900, 12000}, {20, 10}, {1899, 10}, {1899, 1069}, {20, 1069}),
     {1920, 1080},
     Unbounded,
     Unbounded,
     Unbounded},
};

TAbsinfo AbsinfoOf(const TDeviceAxis& Axis)
{
    return {Axis.FMinimum, Axis.FMaximum};
}

// The device reading a stack gets for the raw reading Raw: the lowest that
// gives it.
int DeviceReading(const TDeviceAxis& Axis, int32_t Shift, int Raw)
{
    // Widened before the shift, so that the sum is formed in 64 bits. With a minimum of -70000 and
    // shift 3, raw 17499 gives -70000 + 139992 = 69992, at most 7 below the axis's maximum of
    // 69999.
    return static_cast<int>(Axis.FMinimum + (static_cast<int64_t>(Raw) << Shift));
}

TEST(StackApplication, ADevicesOwnAxesGiveSettingsThatLandWhereTheReportSays)
{
    // A copy, because RawSize is filled in from the axes, and that has to happen before FitStacks
    // sees the setup.
    for (TDeviceCalibration Calibration : DeviceCalibrations) {
        const TRawReadings Readings = RawReadingsOf(Calibration.Axes);
        Calibration.Setup.RawSize = Readings.RawSize();
        const TScreenSize Screen = Calibration.Screen;
        const TStackFit Fit = FitStacks(Calibration.Setup, Screen, Readings);
        const std::vector<TModelDistances> Models =
            ModelDistances(Fit, Calibration.Setup, Screen, std::span(TableMethods, TableMethodCount));
        const std::string Report = FitReport(Models, Fit, Calibration.Setup, Screen);
        // Each axis is sampled over its own raw range, not over the raw square: the first device
        // gives 4096 readings in X but 3048 in Y.
        const std::vector<int> UAxis = AxisSamples(Readings.RawMaximum().X + 1);
        const std::vector<int> VAxis = AxisSamples(Readings.RawMaximum().Y + 1);
        const TAbsinfo X = AbsinfoOf(Calibration.Axes.FX), Y = AbsinfoOf(Calibration.Axes.FY);
        // The table takes raw readings, the stacks device readings. This turns each raw sample
        // into the device reading for the callback, while ExpectedFigures keeps the raw one for
        // the table and for the position it prints.
        const auto Figures = [&](const std::function<TEckenrichterPoint(int, int)>& PixelAtDevice) {
            return ExpectedFigures(Calibration.Setup, Screen.FWidth, Screen.FHeight, UAxis, VAxis, [&](int U, int V) {
                return PixelAtDevice(DeviceReading(Calibration.Axes.FX, Readings.FShift, U),
                                     DeviceReading(Calibration.Axes.FY, Readings.FShift, V));
            });
        };

        // The setting goes through its written text and back, as it would on a device; nullopt
        // writes the rule without a device name.
        const TLibinputSource Libinput(LibinputCalibrationOfRule(UdevRule(Fit.FLibinput, std::nullopt)), X, Y);
        const TFigures LibinputFigures = Figures([&](int U, int V) {
            const TScreenPoint Position = Libinput.Transformed(U, V, Screen.FWidth, Screen.FHeight);
            return TEckenrichterPoint{static_cast<int32_t>(std::floor(Position.X)),
                                      static_cast<int32_t>(std::floor(Position.Y))};
        });
        EXPECT_EQ(ReportedFigures(Report, "affine, as libinput applies it (--format libinput)"),
                  LibinputFigures.Text)
            << Calibration.Name;
        EXPECT_LE(LibinputFigures.Largest, Calibration.LibinputLargest) << Calibration.Name;

        // Whether there is a pointercal at all is left open by the fit, so it has to be checked
        // before it is dereferenced.
        ASSERT_TRUE(Fit.FPointercal) << Calibration.Name;
        const std::array<int, 9> Pointercal = PointercalOfLine(PointercalLine(*Fit.FPointercal));
        const TFigures TslibFigures = Figures([&](int U, int V) {
            const TTslibPixel Pixel = TslibLinearRead(Pointercal, U, V, Screen.FWidth, Screen.FHeight);
            return TEckenrichterPoint{Pixel.X, Pixel.Y};
        });
        EXPECT_EQ(ReportedFigures(Report, "affine, as tslib applies it (--format pointercal)"), TslibFigures.Text)
            << Calibration.Name;
        EXPECT_LE(TslibFigures.Largest, Calibration.TslibLargest) << Calibration.Name;

        const TXServerSource Server(XPropertyOfCommand(XinputCommand(Fit.FXTransform, "Touch")), X, Y);
        const TFigures XFigures = Figures([&](int U, int V) {
            const TScreenPoint Root = Server.RootPosition(U, V, Screen.FWidth, Screen.FHeight);
            return TEckenrichterPoint{static_cast<int32_t>(std::trunc(Root.X)),
                                      static_cast<int32_t>(std::trunc(Root.Y))};
        });
        EXPECT_EQ(ReportedFigures(Report, "projective, as the X server applies it (--format xinput, xorg)"),
                  XFigures.Text)
            << Calibration.Name;
        EXPECT_LE(XFigures.Largest, Calibration.XLargest) << Calibration.Name;

        // AxisSamples ends on the last reading, so back() + 1 is the axis's count, which gives
        // "4096 x 3048 raw points:" for the first device. All these ranges pass 256, hence the
        // fixed 256 x 256 grid in the text.
        const std::string Sides =
            std::to_string(UAxis.back() + 1) + " x " + std::to_string(VAxis.back() + 1) + " raw points:\n";
        EXPECT_NE(Report.find("over an even 256 x 256 grid of the " + Sides), std::string::npos) << Report;
    }
}

TEST(StackApplication, TheXSettingPlacedInADesktopLandsOnItsMonitor)
{
    struct Case {
        const char* Name;
        TDesktopPlacement Placement;
    };
    const TScreenSize Screen = {1920, 1080};
    const Case Cases[] = {
        {"one monitor", {0, 0, {1920, 1080}}},
        {"right of another", {1920, 0, {3840, 1080}}},
        {"left of another", {0, 0, {3840, 1080}}},
        {"below another", {0, 1080, {1920, 2160}}},
        {"the middle of three, lower and taller", {1920, 360, {5760, 1440}}},
    };
    const TDeviceCalibration& Calibration = DeviceCalibrations[1];
    TEckenrichterSetup CalibrationSetup = Calibration.Setup;
    // The entry's own targets are for an 800 x 480 screen; these four spread over 1920 x 1080 and
    // are no parallelogram, so the map stays projective.
    CalibrationSetup.TargetCorners[0] = {40, 24};
    CalibrationSetup.TargetCorners[1] = {1879, 60};
    CalibrationSetup.TargetCorners[2] = {1850, 1055};
    CalibrationSetup.TargetCorners[3] = {30, 1000};
    const TRawReadings Readings = RawReadingsOf(Calibration.Axes);
    CalibrationSetup.RawSize = Readings.RawSize();
    const TStackFit Fit = FitStacks(CalibrationSetup, Screen, Readings);
    TEckenrichterCorrection Correction;
    ASSERT_EQ(EckenrichterPrepare(&CalibrationSetup, &Correction).Fault, ECKENRICHTER_USABLE);
    const TAbsinfo X = AbsinfoOf(Calibration.Axes.FX), Y = AbsinfoOf(Calibration.Axes.FY);
    for (const Case& C : Cases) {
        const TDesktopPlacement& Placement = C.Placement;
        // The fit is made once; each placement only turns the same projective map into another
        // matrix.
        const TXTransformMatrix Matrix = XTransformOf(Fit.FProjective, Calibration.Axes, Screen, Placement);
        if (Placement.FDesktop.FWidth == Screen.FWidth && Placement.FDesktop.FHeight == Screen.FHeight) {
            // With a desktop no larger than the screen, the placement must change nothing, down to
            // the last bit of the matrix.
            EXPECT_EQ(Matrix, Fit.FXTransform) << C.Name;
        }
        const TXServerSource Server(XPropertyOfCommand(XinputCommand(Matrix, "Touch")), X, Y);
        // Server reads the matrix back from the command's text and Output takes it directly; the
        // checks below hold them to the same pixel at each sample.
        const TXServerOutput Output(Matrix, Calibration.Axes, Placement);
        // The whole desktop and not the monitor, so RootPosition yields desktop coordinates, and
        // the monitor's offset has to come off before a pixel is compared with the table's.
        const TScreenInfo Desktop = {0, 0, Placement.FDesktop.FWidth, Placement.FDesktop.FHeight, 0, 0};
        double Largest = 0;
        for (size_t Index = 0; Index < Fit.FSamples.Count(); ++Index) {
            const TEckenrichterPoint Raw = Fit.FSamples.At(Index);
            const TEckenrichterPoint Device = Readings.DeviceReading(Raw);
            const TScreenPoint Root = Server.RootPosition(Device.X, Device.Y, Desktop);
            const TEckenrichterPoint Pixel = {static_cast<int32_t>(std::trunc(Root.X)),
                                              static_cast<int32_t>(std::trunc(Root.Y))};
            // An ASSERT ends the test at the first differing sample instead of reporting each of
            // them.
            ASSERT_EQ(Output.Pixel(Device.X, Device.Y).X, Pixel.X) << C.Name << " at raw " << Raw.X << ',' << Raw.Y;
            ASSERT_EQ(Output.Pixel(Device.X, Device.Y).Y, Pixel.Y) << C.Name << " at raw " << Raw.X << ',' << Raw.Y;
            ASSERT_EQ(Output.ScreenPixel(Device.X, Device.Y).X, Pixel.X - Placement.FX) << C.Name;
            ASSERT_EQ(Output.ScreenPixel(Device.X, Device.Y).Y, Pixel.Y - Placement.FY) << C.Name;
            // Where the table lies on the screen, a pixel in from its edges,
            // the touch lands on the monitor, by the table's pixel.
            const TEckenrichterPoint Table = EckenrichterCorrect(&Correction, Raw.X, Raw.Y);
            // A setting may land one pixel away from the table. At column 0 that could already be
            // on the neighbouring monitor, so the checks below take columns 1 to 1918 and rows 1
            // to 1078.
            if (Table.X < 1 || Table.X >= Screen.FWidth - 1 || Table.Y < 1 || Table.Y >= Screen.FHeight - 1)
                continue;
            EXPECT_GE(Pixel.X, Placement.FX) << C.Name;
            EXPECT_LT(Pixel.X, Placement.FX + Screen.FWidth) << C.Name;
            EXPECT_GE(Pixel.Y, Placement.FY) << C.Name;
            EXPECT_LT(Pixel.Y, Placement.FY + Screen.FHeight) << C.Name;
            // On the monitor at X 1920, desktop column 1925 is screen column 5; against a table X
            // of 4 that is 1 px.
            Largest = std::max(Largest, std::hypot(Pixel.X - Placement.FX - Table.X, Pixel.Y - Placement.FY - Table.Y));
        }
        // The bound lies just above the square root of 2: one pixel off on both axes, 1.4142 px,
        // passes, and two pixels off on one axis fails.
        EXPECT_LE(Largest, OnePixel) << C.Name;
    }
}

}  // namespace
