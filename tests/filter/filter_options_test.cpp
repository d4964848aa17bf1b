// The filter's options: the correction's through the table programs'
// parser, in the filter's name and without a table's options; the device's
// axes with their defaults, and every refusal in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/filter_options.h"

namespace {

// Takes a vector so that each test can write its arguments as a braced list; the views point at
// string literals, which outlive the call.
TFilterParse Parse(std::vector<std::string_view> Arguments, TFilterSetup& Setup, std::string& Error)
{
    return ParseFilterOptions(Arguments, Setup, Error);
}

TEST(FilterOptions, TheAxesDefaultToTheRawSquareAndTheMultiTouchAxesToThoseOfAbsXAndAbsY)
{
    // One Setup serves all three parses, so the later expectations also show that a parse replaces
    // earlier values: the multi-touch shift is 2 after the second and 0 after the third.
    TFilterSetup Setup;
    std::string Error;
    ASSERT_EQ(Parse({"--screen", "800,480", "--raw-size=4096"}, Setup, Error), TFilterParse::Setup) << Error;
    EXPECT_EQ(Setup.FScreen.FWidth, 800);
    EXPECT_EQ(Setup.FScreen.FHeight, 480);
    for (const TRawReadings& Family : {Setup.FPointer, Setup.FMultiTouch}) {
        EXPECT_EQ(Family.FAxes.FX.FMinimum, 0);
        EXPECT_EQ(Family.FAxes.FY.FMaximum, 4095);
        EXPECT_EQ(Family.FShift, 0);
    }
    // The bowed panel's axes: the shift is the one the calibrator takes
    // unless given; the multi-touch axes take those of --axes with it.
    ASSERT_EQ(Parse({"--screen", "1280,800", "--raw-size", "25000", "--axes", "0,99999,0,59999"}, Setup, Error),
              TFilterParse::Setup)
        << Error;
    // The wider axis decides: 99999 >> 2 is 24999, the last reading of raw size 25000, while a
    // shift of 1 would still give 49999. The y axis then ends at 59999 >> 2 = 14999, short of the
    // raw size, and is accepted.
    EXPECT_EQ(Setup.FPointer.FShift, 2);
    EXPECT_EQ(Setup.FMultiTouch.FShift, 2);
    EXPECT_EQ(Setup.FMultiTouch.FAxes.FX.FMaximum, 99999);
    ASSERT_EQ(Parse({"--screen", "1280,800", "--raw-size", "9000", "--axes", "0,17999,0,8999", "--shift", "1",
                     "--mt-axes", "100,9099,50,6049", "--method", "perspective"},
                    Setup, Error),
              TFilterParse::Setup)
        << Error;
    EXPECT_EQ(Setup.FPointer.FShift, 1);
    // Axes given by --mt-axes get a shift of their own, not that of --shift: 100..9099 holds 9000
    // values, just the raw size, so 0 fits.
    EXPECT_EQ(Setup.FMultiTouch.FShift, 0);
    EXPECT_EQ(Setup.FMultiTouch.FAxes.FX.FMinimum, 100);
    EXPECT_EQ(Setup.FMultiTouch.FAxes.FY.FMinimum, 50);
    // The raw square's last corner lands on the target's, which shows that the correction was
    // prepared for raw size 9000; over the default 0..255, a reading of 8999 would be extrapolated
    // far past 196.
    const TEckenrichterPoint Corner = EckenrichterCorrect(&Setup.FCorrection, 8999, 8999);
    EXPECT_EQ(Corner.X, 196);
    EXPECT_EQ(Corner.Y, 196);
}

TEST(FilterOptions, HelpAndVersionAnswerWhereTheyStand)
{
    TFilterSetup Setup;
    std::string Error;
    EXPECT_EQ(Parse({"--help"}, Setup, Error), TFilterParse::Help);
    // Words are taken in order, and the first that asks for help or the version ends the parse:
    // --bogus is not reached here, but is refused below where it comes first. A missing --screen
    // is no refusal in these cases.
    EXPECT_EQ(Parse({"-h", "--bogus"}, Setup, Error), TFilterParse::Help);
    EXPECT_EQ(Parse({"--version"}, Setup, Error), TFilterParse::Version);
    EXPECT_EQ(Parse({"--method", "perspective", "--version", "--help"}, Setup, Error), TFilterParse::Version);
    EXPECT_EQ(Parse({"--bogus", "--version"}, Setup, Error), TFilterParse::Refusal);
}

TEST(FilterOptions, BadOptionsAreRefusedInOneLineInTheFiltersName)
{
    struct Case {
        std::vector<std::string_view> Arguments;
        const char* Line;
    };
    // A valid --screen stands in the cases about other options, so that its absence is not what
    // gets refused. The line break in the value of --axes must come back escaped, or the refusal
    // would take two lines. In the last case 4095 >> 0 fits raw size 4096 for ABS_X and ABS_Y, and
    // only the multi-touch shift of 1, giving 4095 >> 1 = 2047, is refused.
    const Case Cases[] = {
        {{}, "--screen W,H is needed: the screen's size in pixels, on which the touches land"},
        {{"--screen", "800,480", "--point", "1,1"}, "unknown option '--point' (see --help)"},
        {{"--screen", "800,480", "--format", "csv"}, "unknown option '--format' (see --help)"},
        {{"--screen", "800,480", "--clamp=0,0,1,1"}, "unknown option '--clamp' (see --help)"},
        {{"--screen", "800,480", "--fit"}, "unknown option '--fit' (see --help)"},
        {{"--screen", "800,480", "--device-name", "x"}, "unknown option '--device-name' (see --help)"},
        {{"--screen", "0,480"}, "--screen W: 0 is outside 1..32767"},
        {{"--screen", "800,480", "--method", "affine"},
         "--method: 'affine' is neither bilinear, barycentric nor perspective"},
        {{"--screen", "800,480", "--method", "bilinear", "--source-corners", "1,1,255,0,255,255,0,255"},
         "--method bilinear maps from the raw square only; other --source-corners need --method barycentric or "
         "perspective"},
        {{"--screen", "800,480", "--axes"}, "--axes needs a value"},
        {{"--screen", "800,480", "--axes", "0,255,0"}, "--axes takes 4 comma-separated values, got 3"},
        {{"--screen", "800,480", "--axes", "0,255,0,x\n"}, "--axes: 'x\\n' is not an integer"},
        {{"--screen", "800,480", "--shift", "32"}, "--shift: 32 is outside 0..31"},
        {{"--screen", "800,480", "--mt-shift", "-1"}, "--mt-shift: -1 is outside 0..31"},
        {{"--screen", "800,480", "--version=1"}, "--version takes no value"},
        {{"--screen", "800,480", "--axes", "5,5,0,255"},
         "--axes x 5..5, y 0..255: each axis runs from its minimum to a greater maximum, as the kernel reports "
         "them"},
        {{"--screen", "800,480", "--mt-axes", "0,255,9,3"},
         "--mt-axes x 0..255, y 9..3: each axis runs from its minimum to a greater maximum, as the kernel reports "
         "them"},
        {{"--screen", "800,480", "--axes", "0,4095,0,4095"},
         "the ABS_X and ABS_Y axes x 0..4095, y 0..4095 shifted by 0 give raw readings 0..4095, not the 0..255 of "
         "--raw-size 256: give the axes and shift the calibration took (eckenrichter-calibrate --format udevmon "
         "writes them)"},
        {{"--screen", "800,480", "--raw-size", "4096", "--axes", "0,4095,0,4095", "--mt-shift", "1"},
         "the multi-touch axes x 0..4095, y 0..4095 shifted by 1 give raw readings 0..2047, not the 0..4095 of "
         "--raw-size 4096: give the axes and shift the calibration took (eckenrichter-calibrate --format udevmon "
         "writes them)"},
    };
    for (const Case& C : Cases) {
        // Fresh for each case, so that no text of an earlier refusal can satisfy the checks.
        TFilterSetup Setup;
        std::string Error;
        EXPECT_EQ(Parse(C.Arguments, Setup, Error), TFilterParse::Refusal) << C.Line;
        EXPECT_EQ(Error, std::string("eckenrichter-filter: ") + C.Line + "\n");
    }
}

}  // namespace
