// Each setting the table tool writes, applied to every raw sample as its
// stack applies it (stack_sources.h): the largest and the RMS distance from
// the table, and where the largest lies, must be those the fit report gives.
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
#include "table/table_methods.h"
#include "tests/stacks/stack_sources.h"

namespace {

struct TCalibration {
    const char* Name;
    std::vector<std::string_view> Options;
    TEckenrichterSetup Setup;
    int Width;
    int Height;
};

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

// The report's samples: every raw point up to 256 x 256, an even 256 x 256
// grid above, u in the outer loop.
std::vector<int> AxisSamples(int RawSize)
{
    std::vector<int> Axis;
    if (RawSize <= 256) {
        for (int Reading = 0; Reading < RawSize; ++Reading)
            Axis.push_back(Reading);
        return Axis;
    }
    for (int Index = 0; Index < 256; ++Index)
        Axis.push_back(static_cast<int>(std::lround(Index * (RawSize - 1) / 255.0)));
    return Axis;
}

std::string Decimals(double Value)
{
    char Text[32];
    const auto Result = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::fixed, 2);
    return std::string(Text, Result.ptr);
}

// The figures a report line must give for the pixels PixelAt puts each raw
// reading on, against the table of Calibration.
std::string ExpectedFigures(const TCalibration& Calibration, const std::function<TEckenrichterPoint(int, int)>& PixelAt)
{
    TEckenrichterCorrection Correction;
    EckenrichterPrepare(&Calibration.Setup, &Correction);
    const std::vector<int> Axis = AxisSamples(Calibration.Setup.RawSize);
    auto OnScreen = [&](TEckenrichterPoint P) {
        return TEckenrichterPoint{std::clamp(P.X, 0, Calibration.Width - 1),
                                  std::clamp(P.Y, 0, Calibration.Height - 1)};
    };
    long long Largest = -1, Sum = 0;
    int LargestU = 0, LargestV = 0;
    for (const int U : Axis) {
        for (const int V : Axis) {
            const TEckenrichterPoint Table = OnScreen(EckenrichterCorrect(&Correction, U, V));
            const TEckenrichterPoint Stack = OnScreen(PixelAt(U, V));
            const long long DX = Table.X - Stack.X, DY = Table.Y - Stack.Y;
            const long long Squared = DX * DX + DY * DY;
            Sum += Squared;
            if (Squared > Largest) {
                Largest = Squared;
                LargestU = U;
                LargestV = V;
            }
        }
    }
    if (Largest == 0)
        return "equal at every point";
    const double Count = static_cast<double>(Axis.size() * Axis.size());
    return "largest " + Decimals(std::sqrt(static_cast<double>(Largest))) + " px at raw (" + std::to_string(LargestU) +
           ", " + std::to_string(LargestV) + "), RMS " + Decimals(std::sqrt(static_cast<double>(Sum) / Count)) + " px";
}

// The figures of the report's line for Model, after the padding.
std::string ReportedFigures(const std::string& Report, const std::string& Model)
{
    const size_t Line = Report.find("\n  " + Model);
    if (Line == std::string::npos)
        return "no line for " + Model;
    const size_t End = Report.find('\n', Line + 1);
    const std::string Text = Report.substr(Line + 3 + Model.size(), End - Line - 3 - Model.size());
    return Text.substr(Text.find_first_not_of(' '));
}

std::vector<std::string_view> With(std::vector<std::string_view> Options, std::initializer_list<std::string_view> More)
{
    Options.insert(Options.end(), More);
    return Options;
}

TEckenrichterSetup Setup(int32_t Method, int32_t Rounding, int32_t RawSize, TEckenrichterPoint S0,
                         TEckenrichterPoint S1, TEckenrichterPoint S2, TEckenrichterPoint S3, TEckenrichterPoint T0,
                         TEckenrichterPoint T1, TEckenrichterPoint T2, TEckenrichterPoint T3)
{
    return {Method, Rounding, RawSize, {S0, S1, S2, S3}, {T0, T1, T2, T3}};
}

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
        const TAbsinfo Axis{0, Calibration.Setup.RawSize - 1};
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
        const TRun Run = RunTable(With(Calibration.Options, {"--format", "xinput", "--device-name", "Touch"}));
        ASSERT_EQ(Run.Status, 0) << Calibration.Name << ": " << Run.Error;
        const TAbsinfo Axis{0, Calibration.Setup.RawSize - 1};
        const TXServerSource Server(XPropertyOfCommand(Run.Output), Axis, Axis);
        const std::string Expected = ExpectedFigures(Calibration, [&](int U, int V) {
            const TScreenPoint Root = Server.RootPosition(U, V, Calibration.Width, Calibration.Height);
            return TEckenrichterPoint{static_cast<int32_t>(std::trunc(Root.X)),
                                      static_cast<int32_t>(std::trunc(Root.Y))};
        });
        EXPECT_EQ(ReportedFigures(Run.Error, "projective, as the X server applies it (--format xinput)"), Expected)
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
            TEckenrichterSetup Other = Calibration.Setup;
            Other.Method = TableMethods[Index].FMethod;
            TEckenrichterCorrection Correction;
            const std::string Model = std::string(TableMethods[Index].FName) + ", the correction on the device";
            if (EckenrichterPrepare(&Other, &Correction).Fault != ECKENRICHTER_USABLE) {
                EXPECT_EQ(Run.Error.find(Model), std::string::npos) << Calibration.Name;
                continue;
            }
            const std::string Expected =
                ExpectedFigures(Calibration, [&](int U, int V) { return EckenrichterCorrect(&Correction, U, V); });
            EXPECT_EQ(ReportedFigures(Run.Error, Model), Expected) << Calibration.Name;
        }
    }
}

}  // namespace
