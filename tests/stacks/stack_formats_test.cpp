// What the table tool writes in the formats for Linux's input stacks and the
// picture: one setting on standard output, the fit report on standard error
// after it, the X server's matrix alike in its two formats, and --fit beside
// a table.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/table_command.h"
#include "model/eckenrichter_c.h"
#include "stacks/decimal_format.h"
#include "table/table_methods.h"

namespace {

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

size_t Count(const std::string& Text, const std::string& Part)
{
    size_t Found = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++Found;
    return Found;
}

const std::vector<std::string_view> Calibration = {
    "--method", "barycentric", "--source-corners", "23,18,232,21,236,238,19,233", "--corners",
    "40,24,759,24,759,455,40,455", "--screen", "800,480"};

std::vector<std::string_view> With(std::initializer_list<std::string_view> More)
{
    std::vector<std::string_view> Arguments = Calibration;
    Arguments.insert(Arguments.end(), More);
    return Arguments;
}

// The lines of the report on Calibration: a heading, libinput's, tslib's and
// the X server's settings, and each method that measured corners allow.
size_t ReportLines()
{
    TEckenrichterSetup Setup = {ECKENRICHTER_BILINEAR, ECKENRICHTER_TRUNCATE, 256,
                                {{23, 18}, {232, 21}, {236, 238}, {19, 233}},
                                {{40, 24}, {759, 24}, {759, 455}, {40, 455}}};
    size_t Lines = 4;
    for (uint32_t Index = 0; Index < TableMethodCount; ++Index) {
        TEckenrichterCorrection Correction;
        Setup.Method = TableMethods[Index].FMethod;
        Lines += EckenrichterPrepare(&Setup, &Correction).Fault == ECKENRICHTER_USABLE;
    }
    return Lines;
}

const char Heading[] = "eckenrichter-table: how far each model lies from the barycentric table on the 800 x 480 "
                       "screen, over all 256 x 256 raw points:\n";

TEST(StackFormats, EachSettingIsOneLineAndTheReportFollowsOnStandardError)
{
    struct Case {
        std::vector<std::string_view> Arguments;
        std::string_view Starts;
    };
    const Case Cases[] = {
        {With({"--format", "libinput"}),
         "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", ENV{ID_INPUT_TOUCHSCREEN}==\"1\", "
         "ENV{LIBINPUT_CALIBRATION_MATRIX}=\""},
        {With({"--format", "libinput", "--device-name", "ILITEK ILITEK-TP"}),
         "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", ATTRS{name}==\"ILITEK ILITEK-TP\", "
         "ENV{LIBINPUT_CALIBRATION_MATRIX}=\""},
        {With({"--format", "xinput", "--device-name", "ILITEK ILITEK-TP"}),
         "xinput set-prop 'pointer:ILITEK ILITEK-TP' 'Coordinate Transformation Matrix' "},
        {With({"--format", "pointercal"}), ""},
    };
    for (const Case& C : Cases) {
        const TRun Result = RunTable(C.Arguments);
        ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
        EXPECT_TRUE(Result.Output.starts_with(C.Starts)) << Result.Output;
        EXPECT_EQ(Count(Result.Output, "\n"), 1u) << Result.Output;
        EXPECT_TRUE(Result.Error.starts_with(Heading)) << Result.Error;
        // Bilinear maps from the raw square only.
        EXPECT_EQ(Count(Result.Error, "\n"), ReportLines()) << Result.Error;
        EXPECT_NE(Result.Error.find("\n  barycentric, the correction on the device"), std::string::npos);
        EXPECT_EQ(Result.Error.find("bilinear"), std::string::npos);
    }
    // The pointercal: seven coefficients, the last 65536, and the screen.
    const TRun Pointercal = RunTable(With({"--format", "pointercal"}));
    std::istringstream Numbers(Pointercal.Output);
    std::vector<long> Values;
    for (long Value = 0; Numbers >> Value;)
        Values.push_back(Value);
    ASSERT_EQ(Values.size(), 9u);
    EXPECT_EQ(Values[6], 65536);
    EXPECT_EQ(Values[7], 800);
    EXPECT_EQ(Values[8], 480);
}

// The text between Before and the next After in Text.
std::string Between(const std::string& Text, const std::string& Before, char After)
{
    const size_t Start = Text.find(Before);
    if (Start == std::string::npos)
        return "";
    const size_t From = Start + Before.size();
    return Text.substr(From, Text.find(After, From) - From);
}

// One calibration's xorg.conf.d section and xinput command: the same nine
// numbers, byte for byte, and the same report. The X server reads the
// section's with sscanf's %f (hw/xfree86/common/xf86Xinput.c), xinput the
// command's with atof into a float: each number comes to the same float.
TEST(StackFormats, TheXorgSectionHoldsTheXinputCommandsNumbers)
{
    const std::vector<std::string_view> Calibrations[] = {
        Calibration,
        {"--raw-size", "4096", "--method", "barycentric", "--source-corners", "371,290,3712,341,3779,3811,305,3731",
         "--corners", "40,24,759,24,759,455,40,455", "--screen", "800,480"},
        {"--method", "perspective", "--rounding", "nearest", "--source-corners", "23,18,232,21,236,238,19,233",
         "--corners", "0,0,1919,0,1919,1079,0,1079", "--screen", "1920,1080"},
    };
    for (const std::vector<std::string_view>& Arguments : Calibrations) {
        SCOPED_TRACE(Arguments[1]);
        std::vector<std::string_view> Xinput = Arguments, Xorg = Arguments, Everyone = Arguments;
        Xinput.insert(Xinput.end(), {"--format", "xinput", "--device-name", "ILITEK ILITEK-TP"});
        Xorg.insert(Xorg.end(), {"--format", "xorg", "--device-name", "ILITEK ILITEK-TP"});
        Everyone.insert(Everyone.end(), {"--format", "xorg"});
        const TRun Command = RunTable(Xinput), Section = RunTable(Xorg), Unnamed = RunTable(Everyone);
        ASSERT_EQ(Command.Status, TableSuccess) << Command.Error;
        ASSERT_EQ(Section.Status, TableSuccess) << Section.Error;
        ASSERT_EQ(Unnamed.Status, TableSuccess) << Unnamed.Error;
        const std::string Numbers = Between(Command.Output, "'Coordinate Transformation Matrix' ", '\n');
        EXPECT_EQ(Count(Numbers, " "), 8u) << Numbers;
        EXPECT_EQ(Between(Section.Output, "    Option \"TransformationMatrix\" \"", '"'), Numbers);
        EXPECT_EQ(Between(Unnamed.Output, "    Option \"TransformationMatrix\" \"", '"'), Numbers);
        EXPECT_EQ(Section.Error, Command.Error);
        std::istringstream Words(Numbers);
        for (std::string Word; Words >> Word;) {
            float Scanned = 0;
            ASSERT_EQ(std::sscanf(Word.c_str(), "%f", &Scanned), 1) << Word;
            EXPECT_EQ(Scanned, StackFloat(Word)) << Word;
        }
        // The section for the device named, and for every touchscreen.
        const std::string Matrix = "    Option \"TransformationMatrix\" \"" + Numbers + "\"\n";
        const std::string Comment =
            "# Save as /etc/X11/xorg.conf.d/99-touchscreen-calibration.conf and restart X. Remove any udev rule\n"
            "# that sets LIBINPUT_CALIBRATION_MATRIX for this touchscreen: the libinput X driver applies it too.\n";
        EXPECT_EQ(Section.Output, Comment +
                                      "Section \"InputClass\"\n"
                                      "    Identifier \"touchscreen calibration: ILITEK ILITEK-TP\"\n"
                                      "    MatchIsTouchscreen \"on\"\n"
                                      "    MatchProduct \"ILITEK ILITEK-TP\"\n" +
                                      Matrix + "EndSection\n");
        EXPECT_EQ(Unnamed.Output, Comment +
                                      "Section \"InputClass\"\n"
                                      "    Identifier \"touchscreen calibration\"\n"
                                      "    MatchIsTouchscreen \"on\"\n" +
                                      Matrix + "EndSection\n");
    }
}

TEST(StackFormats, FitReportsBesideTheTableAndThePicture)
{
    const TRun Table = RunTable(With({"--fit", "--point", "128,128"}));
    ASSERT_EQ(Table.Status, TableSuccess) << Table.Error;
    EXPECT_EQ(Table.Output, "128,128,394,239\n");
    EXPECT_TRUE(Table.Error.starts_with(Heading)) << Table.Error;
    // Without --fit the picture reports nothing and draws no distances.
    const TRun Plain = RunTable(With({"--format", "svg"}));
    ASSERT_EQ(Plain.Status, TableSuccess) << Plain.Error;
    EXPECT_EQ(Plain.Error, "");
    EXPECT_EQ(Count(Plain.Output, "<polygon"), 0u);
    const TRun Fit = RunTable(With({"--format", "svg", "--fit"}));
    ASSERT_EQ(Fit.Status, TableSuccess) << Fit.Error;
    EXPECT_TRUE(Fit.Error.starts_with(Heading));
    EXPECT_EQ(Count(Fit.Output, "<polygon"), 32u * 32u);
    EXPECT_EQ(Count(Fit.Output, "<linearGradient"), 1u);
}

TEST(StackFormats, ThePictureDrawsTheGridTheScreenAndTheCorners)
{
    const TRun Result = RunTable(With({"--format", "svg"}));
    ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
    EXPECT_TRUE(Result.Output.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(Result.Output.ends_with("</svg>\n"));
    // 17 grid lines of each direction, every 1/16 of the raw square.
    EXPECT_EQ(Count(Result.Output, "<polyline "), 34u);
    EXPECT_NE(Result.Output.find("<rect x=\"0\" y=\"0\" width=\"800\" height=\"480\" fill=\"none\""),
              std::string::npos);
    for (const char* Corner : {">LO</text>", ">RO</text>", ">RU</text>", ">LU</text>"})
        EXPECT_EQ(Count(Result.Output, Corner), 1u) << Corner;
    // Each target corner and its raw reading's uncorrected position: LO is
    // (40, 24), its reading (23, 18) stretched over the screen (23.5 * 800 /
    // 256, 18.5 * 480 / 256).
    EXPECT_NE(Result.Output.find("<circle cx=\"40.50\" cy=\"24.50\""), std::string::npos);
    EXPECT_NE(Result.Output.find("<circle cx=\"73.44\" cy=\"34.69\""), std::string::npos);
    // The grid line u = 0 begins where the table puts (0, 0): (-37, -11).
    EXPECT_NE(Result.Output.find("<polyline points=\"-36.50,-10.50 "), std::string::npos);
}

// Refuses every write, as a full disk does.
class TFullDisk : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(StackFormats, AnOutputThatCannotBeWrittenGetsNoReport)
{
    TFullDisk Disk;
    std::ostream Output(&Disk);
    std::ostringstream Error;
    const std::vector<std::string_view> Arguments = With({"--format", "libinput"});
    EXPECT_EQ(RunTableCommand(Arguments, Output, Error), TableOutputError);
    EXPECT_EQ(Error.str(), "eckenrichter-table: cannot write the output\n");
}

}  // namespace
