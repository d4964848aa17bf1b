/*
 * The tests call the table command in-process with a list of arguments and compare its exit
 * status, standard output and standard error. Most go through RunTable, which captures both
 * streams as text; the tests of failing output hand the command a stream, or a file opener, that
 * fails. Expected results are either literal text or lines built from the reference formulas on
 * TExtended with the same corners, last reading and rounding. The statuses keep three ends apart:
 * success, output that could not be written, and bad input. For a refused input the tests also
 * demand empty standard output, and for --output that an existing file keeps its contents.
 */
#include "app/table_command.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "eckenrichter_version.h"
#include "model/portable_mapping.h"
#include "tests/support/scratch_folder.h"

using namespace Eckenrichter;

namespace {

// What one run leaves behind. The two streams are kept apart so that a test can show one of them
// empty while it compares the other.
struct TRun {
    int Status;
    std::string Output;
    std::string Error;
};

// The arguments are views, so the strings behind them must live until the call returns; literals
// do, and so do temporaries made in the calling expression. The opener decides how --output gets
// its file, which lets a test make that file fail without a full disk.
TRun RunTable(std::vector<std::string_view> Arguments, TOutputFileOpener OpenFile = CreateReplacingFile)
{
    std::ostringstream Output, Error;
    const int Status = RunTableCommand(Arguments, Output, Error, OpenFile);
    return {Status, Output.str(), Error.str()};
}

// Corners stand in the order LO, RO, RU, LU, as the options take them. This set equals the default
// of --corners, so tests that leave the option out can compute their expected lines from it.
const TPoint InitialTarget[CornerCount] = {{64, 64}, {196, 64}, {196, 196}, {64, 196}};
// No two corners share a coordinate on either axis, so swapped corners or swapped axes change the
// results. The square above is symmetric in X and Y and would hide such a swap.
const TPoint SkewedTarget[CornerCount] = {{20, 30}, {230, 10}, {240, 250}, {5, 200}};
const TPoint ScreenTarget[CornerCount] = {{0, 0}, {799, 0}, {799, 479}, {0, 479}};

// Readings run from 0 to RawSize - 1, so 7 gives (0, 0), (6, 0), (6, 6), (0, 6). A std::array can
// be returned by value where a C array cannot; its data() may be used within the calling
// expression, while the temporary still lives.
std::array<TPoint, CornerCount> RawSquare(int32_t RawSize)
{
    return {{{0, 0}, {RawSize - 1, 0}, {RawSize - 1, RawSize - 1}, {0, RawSize - 1}}};
}

// One line of the csv table: the reading, then the corrected point, without spaces and with a
// newline at the end, the last line included.
std::string Line(int32_t U, int32_t V, TPoint Corrected)
{
    return std::to_string(U) + ',' + std::to_string(V) + ',' + std::to_string(Corrected.X) + ',' +
           std::to_string(Corrected.Y) + '\n';
}

TEST(TableCommand, PrintsTheAskedPointsInOrder)
{
    // The points lie on the diagonal from LO to RU and on either side of it, so both triangles are
    // used. (200, 50) falls in LO, RO, RU: X = 20 + 210 * 200/255 + 10 * 50/255 = 186.67 and Y =
    // 30 - 20 * 200/255 + 240 * 50/255 = 61.37, truncated to 186,61.
    const TRun Result = RunTable({"--corners", "20,30,230,10,240,250,5,200", "--method", "barycentric", "--point",
                             "127,127", "--point", "50,200", "--point", "200,50"});
    EXPECT_EQ(Result.Status, TableSuccess);
    EXPECT_EQ(Result.Output, "127,127,129,139\n50,200,54,173\n200,50,186,61\n");
    EXPECT_EQ(Result.Error, "");

    // Method and corners are left to their defaults, bilinear into 64..196: X = 64 + 132 * 12/255
    // = 70.2 and Y = 64 + 132 * 85/255 = 108.
    EXPECT_EQ(RunTable({"--point", "12,85"}).Output, "12,85,70,108\n");
    // Both ends of the 32-bit range are valid corner values. (0, 0) lands on LO, so the smallest
    // integer has to pass through parsing, arithmetic and printing unchanged.
    EXPECT_EQ(RunTable({"--method", "bilinear", "--corners", "-2147483648,0,0,0,0,0,0,2147483647", "--point", "0,0"}).Output,
              "0,0,-2147483648,0\n");
}

TEST(TableCommand, BarycentricMapsFromMeasuredSourceCorners)
{
    const TPoint Measured[CornerCount] = {{10, 10}, {240, 12}, {250, 245}, {5, 250}};
    const TPoint Target[CornerCount] = {{0, 0}, {799, 0}, {799, 479}, {0, 479}};
    // The points are the measured LO itself, one inside the quadrilateral, and (0, 255), which
    // lies outside because LU was read at (5, 250).
    const TRun Result = RunTable({"--method", "barycentric", "--corners", "0,0,799,0,799,479,0,479", "--source-corners",
                                  "10,10,240,12,250,245,5,250", "--point", "10,10", "--point", "127,127", "--point",
                                  "0,255"});
    ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
    std::string Expected;
    for (const TBytePoint Point : {TBytePoint{10, 10}, TBytePoint{127, 127}, TBytePoint{0, 255}}) {
        // The reference takes the source corners before the target corners. Both are arrays of the
        // same type, so the compiler would not notice an exchange.
        const TPoint Corrected = BarycentricPoint<TExtended>(Measured, Target, Point.X, Point.Y, RoundTowardZero);
        Expected += std::to_string(Point.X) + ',' + std::to_string(Point.Y) + ',' + std::to_string(Corrected.X) + ',' +
                    std::to_string(Corrected.Y) + '\n';
    }
    EXPECT_EQ(Result.Output, Expected);
    // The measured LO corner lands on the target's; outside the quadrilateral
    // the correction extrapolates.
    EXPECT_EQ(Result.Output.substr(0, 10), "10,10,0,0\n");
}

TEST(TableCommand, OptionsTakeTheirValueAfterAnEqualsSignToo)
{
    // The source corners are mirrored, with LO read at u = 255, so a run that dropped them would
    // show: (200, 50) gives 67,72 here but 186,61 from the plain raw square.
    const TRun Separate = RunTable({"--method", "barycentric", "--corners", "20,30,230,10,240,250,5,200",
                                    "--source-corners", "255,0,0,0,0,255,255,255", "--point", "200,50"});
    const TRun Joined = RunTable({"--method=barycentric", "--corners=20,30,230,10,240,250,5,200",
                                  "--source-corners=255,0,0,0,0,255,255,255", "--point=200,50"});
    ASSERT_EQ(Separate.Status, TableSuccess) << Separate.Error;
    EXPECT_EQ(Joined.Output, Separate.Output);
    // Only the first '=' splits; the raw square given outright suits bilinear.
    EXPECT_EQ(RunTable({"--source-corners=0,0,255,0,255,255,0,255", "--point=12,85"}).Output, "12,85,70,108\n");
}

TEST(TableCommand, WithoutPointsPrintsTheWholeSquareUFirst)
{
    const TRun Result = RunTable({});
    ASSERT_EQ(Result.Status, TableSuccess);
    std::istringstream Lines(Result.Output);
    // Hides the helper function of the same name for the rest of this test, which has no use for
    // it.
    std::string Line;
    std::vector<std::string> All;
    while (std::getline(Lines, Line))
        All.push_back(Line);
    // One line for each of the 256 * 256 readings. V runs fastest, so the reading (U, V) stands at
    // index U * 256 + V: 256 is the first line of U = 1, and 127 * 256 + 127 = 32639 is the
    // reading (127, 127).
    ASSERT_EQ(All.size(), 65536u);
    EXPECT_EQ(All[0], "0,0,64,64");
    // Y = 64 + 132 * 1/255 = 64.5 truncates to 64, so just the reading's own columns tell this
    // line from the one before.
    EXPECT_EQ(All[1], "0,1,64,64");
    EXPECT_EQ(All[256], "1,0,64,64");
    EXPECT_EQ(All[127 * 256 + 127], "127,127,129,129");
    EXPECT_EQ(All[65535], "255,255,196,196");
}

TEST(TableCommand, RawSizeSetsTheSquareItsTableAndItsDefaultSourceCorners)
{
    // The default source corners are the raw square's: its corners land on
    // the target corners.
    EXPECT_EQ(RunTable({"--raw-size", "2"}).Output, "0,0,64,64\n0,1,64,196\n1,0,196,64\n1,1,196,196\n");
    const TRun Small = RunTable({"--raw-size=7", "--method", "barycentric", "--corners", "20,30,230,10,240,250,5,200"});
    ASSERT_EQ(Small.Status, TableSuccess) << Small.Error;
    std::string Expected;
    // The loops follow the printing order, U outside and V inside, so the comparison checks the
    // order as well as all 49 values. The raw square serves as source because no --source-corners
    // were given.
    for (int32_t U = 0; U < 7; ++U)
        for (int32_t V = 0; V < 7; ++V)
            Expected += Line(U, V, BarycentricPoint<TExtended>(RawSquare(7).data(), SkewedTarget, U, V, RoundTowardZero));
    EXPECT_EQ(Small.Output, Expected);
    // A point beyond 255 before the --raw-size that admits it.
    EXPECT_EQ(RunTable({"--point", "300,1", "--raw-size", "512"}).Output,
              Line(300, 1, BilinearPoint<TExtended>(InitialTarget, 300, 1, 511, RoundTowardZero)));
    // At the largest raw size the whole table would have 2^30 lines, so two points are asked for.
    // The last reading, 32767, has to land on RU exactly.
    EXPECT_EQ(RunTable({"--raw-size", "32768", "--point", "32767,32767", "--point", "0,0"}).Output,
              "32767,32767,196,196\n0,0,64,64\n");
}

TEST(TableCommand, RoundingFollowsTheReference)
{
    // X and Y are both 64 + 132 * 127/255 = 129.74, which truncates to 129 and rounds to 130. The
    // run without --rounding shows that truncation is the default.
    EXPECT_EQ(RunTable({"--point", "127,127"}).Output, "127,127,129,129\n");
    EXPECT_EQ(RunTable({"--point", "127,127", "--rounding", "nearest"}).Output, "127,127,130,130\n");
    EXPECT_EQ(RunTable({"--rounding=truncate", "--point", "127,127"}).Output, "127,127,129,129\n");
    // 333/999 is a third, so X = 64 + 44 = 108, where a float slightly below the whole number
    // still rounds to it. Y = 64 + 132 * 667/999 = 152.1 gives 152.
    EXPECT_EQ(RunTable({"--raw-size", "1000", "--rounding", "nearest", "--point", "333,667"}).Output,
              Line(333, 667, BilinearPoint<TExtended>(InitialTarget, 333, 667, 999, RoundToNearest)));
    // Measured corners of a 12-bit panel, each rounding.
    const TPoint Measured[CornerCount] = {{190, 210}, {3900, 150}, {3950, 3880}, {120, 3930}};
    // The measured LO, two points inside the quadrilateral, and a corner of the raw square outside
    // it, where the correction extrapolates.
    const TPoint Points[] = {{190, 210}, {2048, 2048}, {1000, 3001}, {0, 4095}};
    // Owns the texts that the argument views point into. It has to be filled completely before the
    // first view is taken, because growing the vector can move its strings and leave earlier views
    // dangling.
    std::vector<std::string> PointTexts;
    for (const TPoint P : Points)
        PointTexts.push_back(std::to_string(P.X) + ',' + std::to_string(P.Y));
    std::vector<std::string_view> Arguments = {"--raw-size", "4096", "--method", "barycentric", "--corners",
                                               "0,0,799,0,799,479,0,479", "--source-corners",
                                               "190,210,3900,150,3950,3880,120,3930"};
    for (const std::string& Text : PointTexts)
        Arguments.insert(Arguments.end(), {"--point", Text});
    for (const TRounding Rounding : {RoundTowardZero, RoundToNearest}) {
        // A fresh copy for each rounding, so that no run carries the option of the previous one.
        std::vector<std::string_view> WithRounding = Arguments;
        WithRounding.push_back(Rounding == RoundToNearest ? "--rounding=nearest" : "--rounding=truncate");
        std::string Expected;
        for (const TPoint P : Points)
            Expected += Line(P.X, P.Y, BarycentricPoint<TExtended>(Measured, ScreenTarget, P.X, P.Y, Rounding));
        EXPECT_EQ(RunTable(WithRounding).Output, Expected) << WithRounding.back();
    }
}

TEST(TableCommand, ClampKeepsEachResultInItsRectangle)
{
    // The measured corners lie inside the raw square, so readings at its edges extrapolate past
    // the target rectangle 40..759 by 24..455: (0, 0) comes out negative and (255, 255) beyond 799
    // by 479.
    const std::vector<std::string_view> Calibrated = {"--method", "barycentric", "--source-corners",
                                                      "23,18,232,21,236,238,19,233", "--corners",
                                                      "40,24,759,24,759,455,40,455", "--point", "0,0", "--point",
                                                      "128,128", "--point", "255,255"};
    EXPECT_EQ(RunTable(Calibrated).Output, "0,0,-37,-11\n128,128,394,239\n255,255,823,488\n");
    std::vector<std::string_view> Clamped = Calibrated;
    Clamped.insert(Clamped.end(), {"--clamp", "0,0,799,479"});
    // Each axis is limited on its own: -37,-11 becomes 0,0 and 823,488 becomes 799,479. The middle
    // point already lies inside and stays 394,239, so the clamp does not shift or scale the other
    // results.
    EXPECT_EQ(RunTable(Clamped).Output, "0,0,0,0\n128,128,394,239\n255,255,799,479\n");
    // A rectangle of one point, and the widest.
    EXPECT_EQ(RunTable({"--clamp=7,-7,7,-7", "--point", "0,0"}).Output, "0,0,7,-7\n");
    // A rectangle over the whole 32-bit range changes nothing. (0, 0) gives LO with the smallest X
    // and (0, 255) gives LU with the largest Y, so both limits belong to the rectangle.
    EXPECT_EQ(RunTable({"--corners", "-2147483648,0,0,0,0,0,0,2147483647", "--clamp",
                        "-2147483648,-2147483648,2147483647,2147483647", "--point", "0,0", "--point", "0,255"})
                  .Output,
              "0,0,-2147483648,0\n0,255,0,2147483647\n");
}

// Refuses every write, as a full disk does.
class TFullDisk : public std::streambuf {
protected:
    // Reports that none of the characters were taken, upon which the std::ostream writing them
    // goes into its failed state.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    // Single characters come here, since the buffer has no put area; end of file tells the stream
    // that the write failed. Without this override and the one above, one of the two ways of
    // writing would not be under the test's control.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(TableCommand, AnOutputThatCannotBeWrittenEndsTheRunWithStatusOne)
{
    // The largest raw square too: the tool stops at the first row it cannot
    // write, or this would run for minutes.
    const std::vector<std::string_view> Cases[] = {{"--point", "1,1"}, {"--raw-size", "32768"}, {"--format", "c"},
                                                   {"--help"}};
    // One case for each kind of output: asked points, the csv table, the C array and the help
    // text. Each has to notice the failed stream and end with the same status and message.
    for (const std::vector<std::string_view>& Arguments : Cases) {
        TFullDisk Disk;
        std::ostream Output(&Disk);
        std::ostringstream Error;
        // The command is called directly because RunTable gives it string streams, which accept
        // what is written.
        EXPECT_EQ(RunTableCommand(Arguments, Output, Error), TableOutputError) << Arguments[0];
        EXPECT_EQ(Error.str(), "eckenrichter-table: cannot write the output\n");
    }
}

TEST(TableCommand, HelpGoesToStandardOutputALinePerOptionThenTheExitStatusesAndThePage)
{
    // --help wins over the point given before it: the output begins with the usage line and holds
    // no corrected point ahead of it.
    const TRun Result = RunTable({"--point", "1,1", "--help"});
    EXPECT_EQ(Result.Status, TableSuccess);
    EXPECT_TRUE(Result.Output.starts_with("Usage: eckenrichter-table [OPTIONS]\n")) << Result.Output;
    // Every option at the start of its line, its description in the column
    // of eckenrichter-calibrate's --help, or on the line below.
    for (const char* Option : {"--method bilinear|barycentric|perspective\n", "--corners LOx,", "--source-corners LOx,",
                               "--point u,v           a probe point", "--raw-size N          ", "--rounding ",
                               "--clamp X0,Y0,X1,Y1   ", "--format csv|c|libinput|xinput|xorg|pointercal|svg\n",
                               "--screen W,H          ", "--device-name NAME    ", "--fit                 ",
                               "--output FILE         ", "--help                ", "--version             "})
        EXPECT_NE(Result.Output.find(std::string("\n  ") + Option), std::string::npos) << Option;
    EXPECT_NE(Result.Output.find("(default 64,64,196,64,196,196,64,196)\n"), std::string::npos);
    EXPECT_TRUE(Result.Output.ends_with(
        "\nExit status: 0 done, 1 the output failed, 2 bad input (options, corners that cannot calibrate).\n"
        "The manual page eckenrichter-table(1) describes every option.\n"));
    EXPECT_EQ(Result.Error, "");
    // Options before --help are checked as far as they go alone; a point's
    // range waits for the raw size.
    EXPECT_EQ(RunTable({"--point", "300,0", "-h"}).Status, TableSuccess);
    // The text of a value is parsed as soon as its option is read, so the bad number ends the run
    // before -h is reached.
    EXPECT_EQ(RunTable({"--point", "x,0", "-h"}).Status, TableUsageError);
}

TEST(TableCommand, VersionGoesToStandardOutput)
{
    // The vector type is spelled out because nested braces alone would give the loop nothing to
    // deduce its element type from.
    for (const std::vector<std::string_view>& Arguments :
         {std::vector<std::string_view>{"--version"}, std::vector<std::string_view>{"--point", "1,1", "--version"}}) {
        const TRun Result = RunTable(Arguments);
        EXPECT_EQ(Result.Status, TableSuccess);
        // The macro has to expand to a string literal: it is joined with its neighbours at compile
        // time.
        EXPECT_EQ(Result.Output, "eckenrichter-table " ECKENRICHTER_VERSION_TEXT "\n");
        EXPECT_EQ(Result.Error, "");
    }
}

TEST(TableCommand, BadInputIsOneLineOnStandardErrorAndStatusTwo)
{
    struct Case {
        std::vector<std::string_view> Arguments;
        // A part of the expected message, searched for anywhere in the line, so a case can leave
        // out the program's name and any hint that follows.
        std::string_view Mentions;
    };
    // The number of values is checked before their contents: "--point=" splits into one empty
    // field and is refused for its count, while ",2" has two fields and is refused for the empty
    // one. Integers too long for 64 bits still count as out of range, not as malformed. Limits are
    // probed one step beyond: 2147483648 for corners, 16777217 for perspective, 32769 for the raw
    // size. Texts with a NUL byte need string_view's explicit length, since a plain literal would
    // end at the NUL.
    const Case Cases[] = {
        {{"--size"}, "unknown option '--size'"},
        {{"points"}, "unknown option 'points'"},
        {{"--method"}, "--method needs a value"},
        {{"--point", "1,1", "--corners"}, "--corners needs a value"},
        {{"--method", "affine"}, "'affine' is neither bilinear, barycentric nor perspective"},
        {{"--point", "256,0"}, "256 is outside 0..255"},
        {{"--point", "0,-1"}, "-1 is outside 0..255"},
        {{"--point", "1.5,2"}, "'1.5' is not an integer"},
        {{"--point", "1"}, "--point takes 2 comma-separated values, got 1"},
        {{"--point", "1,2,3"}, "--point takes 2 comma-separated values, got 3"},
        {{"--point", ",2"}, "'' is not an integer"},
        {{"--point", "+1,2"}, "'+1' is not an integer"},
        {{"--point", "1, 2"}, "' 2' is not an integer"},
        {{"--corners", "1,2,3,4,5,6,7"}, "--corners takes 8 comma-separated values, got 7"},
        {{"--corners", "1,2,3,4,5,6,7,2147483648"}, "2147483648 is outside -2147483648..2147483647"},
        {{"--corners", "1,2,3,4,5,6,7,-99999999999999999999"}, "-99999999999999999999 is outside"},
        {{"--corners", "1,2,3,4,5,6,7,0x10"}, "'0x10' is not an integer"},
        {{"--corners=1,2"}, "--corners takes 8 comma-separated values, got 2"},
        {{"--point="}, "--point takes 2 comma-separated values, got 1"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--version=1"}, "--version takes no value"},
        {{"--size=3"}, "unknown option '--size'"},
        {{"--format", "xml"}, "--format: 'xml' is neither csv, c, libinput, xinput, xorg, pointercal nor svg"},
        {{"--format", "c", "--point", "1,1"}, "--format c writes the whole table; leave out --point"},
        {{"--source-corners", "0,0,255,0,255,255,0"}, "--source-corners takes 8 comma-separated values, got 7"},
        {{"--method", "barycentric", "--source-corners", "0,0,255,0,255,256,0,255"},
         "--source-corners: RU (255, 256) lies outside the raw square 0..255"},
        {{"--method", "barycentric", "--source-corners", "0,0,128,128,255,255,0,255"},
         "--source-corners: LO, RO and RU lie on one line: their triangle has zero area"},
        {{"--method", "barycentric", "--source-corners", "9,9,9,9,255,255,0,255"},
         "--source-corners: LO, RO and RU lie on one line: their triangle has zero area"},
        {{"--method", "barycentric", "--source-corners", "0,0,255,0,0,255,255,255"},
         "--source-corners: the quadrilateral LO, RO, RU, LU crosses itself"},
        {{"--method", "barycentric", "--source-corners", "0,0,255,0,60,60,0,255"},
         "--source-corners: the quadrilateral is not convex: it bends inward at RU"},
        {{"--source-corners", "10,10,240,12,250,245,5,250"},
         "--method bilinear maps from the raw square only; other --source-corners need --method barycentric"},
        {{"--raw-size", "512", "--source-corners", "0,0,255,0,255,255,0,255"},
         "--method bilinear maps from the raw square only"},
        {{"--method", "perspective", "--corners", "0,0,16777217,0,9,9,0,9"},
         "--corners: RO (16777217, 0) lies beyond -16777216..16777216, where --method perspective reaches"},
        {{"--method", "perspective", "--corners", "0,0,9,0,9,9,3,3"},
         "--corners: RU, LU and LO lie on one line: no perspective reaches them"},
        {{"--method", "barycentric", "--raw-size", "100", "--source-corners", "0,0,99,0,99,100,0,99"},
         "--source-corners: RU (99, 100) lies outside the raw square 0..99"},
        {{"--raw-size", "1"}, "--raw-size: 1 is outside 2..32768"},
        {{"--raw-size=32769"}, "--raw-size: 32769 is outside 2..32768"},
        {{"--raw-size", "0x100"}, "--raw-size: '0x100' is not an integer"},
        {{"--raw-size"}, "--raw-size needs a value"},
        // A point is checked against the last --raw-size, wherever it stands.
        {{"--point", "300,1", "--raw-size", "512", "--raw-size=256"}, "--point u: 300 is outside 0..255"},
        {{"--raw-size", "512", "--point", "0,512"}, "--point v: 512 is outside 0..511"},
        {{"--rounding", "up"}, "--rounding: 'up' is neither truncate nor nearest"},
        {{"--clamp", "0,0,799"}, "--clamp takes 4 comma-separated values, got 3"},
        {{"--clamp", "0,0,799,4294967296"}, "--clamp: 4294967296 is outside -2147483648..2147483647"},
        {{"--clamp=5,0,4,10"}, "--clamp: X0 5 is greater than X1 4: no value lies between them"},
        {{"--clamp", "0,11,4,10"}, "--clamp: Y0 11 is greater than Y1 10: no value lies between them"},
        // The settings of the input stacks and the picture, for a screen.
        {{"--fit"}, "--fit needs --screen W,H, the screen's size in pixels"},
        {{"--fit=yes", "--screen", "8,8"}, "--fit takes no value"},
        {{"--format", "libinput"}, "--format libinput needs --screen W,H, the screen's size in pixels"},
        {{"--format", "svg", "--screen", "800,480", "--point", "1,1"},
         "--format svg covers the whole raw square; leave out --point"},
        {{"--format", "pointercal", "--screen", "800,480", "--clamp", "0,0,799,479"},
         "--format pointercal maps the raw square unclamped; leave out --clamp"},
        {{"--screen", "800,480"}, "--screen is for --format libinput, xinput, xorg, pointercal or svg, or --fit"},
        {{"--format", "c", "--screen", "800,480"},
         "--screen is for --format libinput, xinput, xorg, pointercal or svg"},
        {{"--fit", "--screen", "0,480"}, "--screen W: 0 is outside 1..32767"},
        {{"--fit", "--screen", "800,32768"}, "--screen H: 32768 is outside 1..32767"},
        {{"--fit", "--screen", "800"}, "--screen takes 2 comma-separated values, got 1"},
        {{"--fit", "--screen", "800,480", "--device-name", "Touch"},
         "--device-name is for --format libinput, xinput or xorg"},
        {{"--format", "xinput", "--screen", "800,480"},
         "--format xinput needs --device-name NAME: xinput sets the matrix of one device"},
        {{"--device-name", ""}, "--device-name: the name is empty"},
        {{"--device-name", std::string_view("a\0b", 3)},
         "--device-name: 'a\\x00b' holds a NUL byte, which no device name holds"},
        {{"--format", "libinput", "--screen", "800,480", "--device-name", "a\"b"},
         "--device-name: 'a\"b' holds a double quote, which a udev rule cannot hold"},
        {{"--format", "libinput", "--screen", "800,480", "--device-name", "a\tb"},
         "--device-name: 'a\\tb' holds a control character, which a udev rule cannot hold"},
        // MatchProduct reads '|' as between two names; an xorg.conf string
        // ends at a double quote or a line break.
        {{"--format", "xorg", "--screen", "800,480", "--device-name", "ILITEK|TP"},
         "--device-name: 'ILITEK|TP' holds '|', which MatchProduct reads as between two names; a part of the name "
         "without it matches too"},
        {{"--format", "xorg", "--screen", "800,480", "--device-name", "a\"b"},
         "--device-name: 'a\"b' holds a double quote, which ends a string of xorg.conf"},
        {{"--format", "xorg", "--screen", "800,480", "--device-name", "a\nb"},
         "--device-name: 'a\\nb' holds a line break, which ends a string of xorg.conf"},
        {{"--format", "xorg", "--screen", "800,480", "--device-name", "a\rb"},
         "--device-name: 'a\\rb' holds a line break, which ends a string of xorg.conf"},
        {{"--format", "xorg"}, "--format xorg needs --screen W,H, the screen's size in pixels"},
        {{"--format", "xorg", "--screen", "800,480", "--clamp", "0,0,799,479"},
         "--format xorg maps the raw square unclamped; leave out --clamp"},
        {{"--output"}, "--output needs a value"},
        {{"--output", ""}, "--output: the file's name is empty"},
        {{"--output", std::string_view("a\0b", 3)}, "--output: 'a\\x00b' holds a NUL byte, which no file name holds"},
        // Calibrations that tslib's integer arithmetic cannot hold.
        {{"--format", "pointercal", "--screen", "800,480", "--corners", "-2147483648,0,2147483647,0,0,5,0,5"},
         "--format pointercal: tslib's 32-bit integers cannot hold this calibration; --format libinput can"},
    };
    for (const Case& C : Cases) {
        const TRun Result = RunTable(C.Arguments);
        EXPECT_EQ(Result.Status, TableUsageError) << C.Mentions;
        EXPECT_EQ(Result.Output, "") << C.Mentions;
        EXPECT_NE(Result.Error.find(C.Mentions), std::string::npos) << Result.Error;
        // The first newline is also the last character, so the message is exactly one line. For
        // empty text both sides would be npos; the search above already rules that out, as each
        // expected part is non-empty.
        EXPECT_EQ(Result.Error.find('\n'), Result.Error.size() - 1) << Result.Error;
    }
}

TEST(TableCommand, OutputPutsTheFileInPlaceOnlyWhenTheRunSucceeds)
{
    const TScratchFolder Folder("table-output");
    const std::string Path = Folder.PathOf("table.csv");
    // Known contents that differ from what the later runs write, so the test can tell a kept file
    // from a replaced one.
    const std::string Old = "0,0,64,64\n";
    WriteFileContents(Path, Old);
    // Refused before the file is opened, and after: the file stays as it was.
    const std::vector<std::string_view> Refused[] = {
        {"--method", "affine", "--output", Path},
        {"--output", Path, "--format", "pointercal", "--screen", "800,480", "--corners",
         "-2147483648,0,2147483647,0,0,5,0,5"}};
    // The first run fails on its options, the second only once the pointercal setting is computed
    // and found not to fit. Both must leave the same traces: one line of error and an untouched
    // file.
    for (const std::vector<std::string_view>& Arguments : Refused) {
        const TRun Result = RunTable(Arguments);
        EXPECT_EQ(Result.Status, TableUsageError) << Result.Error;
        EXPECT_EQ(Result.Output, "");
        EXPECT_EQ(Result.Error.find('\n'), Result.Error.size() - 1) << Result.Error;
        EXPECT_EQ(FileContents(Path), Old);
        // The old file is the only entry in the folder, so a refused run leaves no half-written or
        // temporary file beside it.
        EXPECT_EQ(Folder.Names(), std::vector<std::string>{"table.csv"});
    }
    // Nothing on standard output; a setting's report on standard error once
    // the file is in place.
    const TRun Points = RunTable({"--point", "127,127", "--output", Path, "--point", "12,85"});
    EXPECT_EQ(Points.Status, TableSuccess) << Points.Error;
    EXPECT_EQ(Points.Output, "");
    EXPECT_EQ(Points.Error, "");
    // Points keep the order in which they were asked for, even with --output standing between
    // them.
    EXPECT_EQ(FileContents(Path), "127,127,129,129\n12,85,70,108\n");
    // The joined text is a temporary that lives to the end of this statement, which covers the
    // whole run. A view of it kept for a later statement would dangle.
    const TRun Setting = RunTable({"--format", "libinput", "--screen", "800,480", "--output=" + Path});
    EXPECT_EQ(Setting.Status, TableSuccess) << Setting.Error;
    EXPECT_EQ(Setting.Output, "");
    EXPECT_TRUE(Setting.Error.starts_with("eckenrichter-table: how far each model lies from the ")) << Setting.Error;
    EXPECT_TRUE(FileContents(Path).starts_with("ACTION==")) << FileContents(Path);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"table.csv"});

    // A folder that takes no file: the output failed.
    const std::string Missing = Folder.PathOf("missing/table.csv");
    // The folder "missing" was not created, so no file can be opened in it. This is an output
    // failure with status 1, not bad input, and the message carries the system's reason.
    const TRun Unwritable = RunTable({"--output", Missing});
    EXPECT_EQ(Unwritable.Status, TableOutputError);
    EXPECT_EQ(Unwritable.Output, "");
    EXPECT_EQ(Unwritable.Error, "eckenrichter-table: cannot write " + Missing + ": No such file or directory\n");
}

// Takes every byte and fails to put them in place, as a full disk fails at
// fsync or close.
class TFileThatCannotCommit : public TOutputFile {
public:
    // Writing succeeds, so the command gets as far as Commit before anything fails.
    std::ostream& Stream() override { return FStream; }
    bool Commit(std::string& Error) override
    {
        // The text carries neither the program's name nor a newline; the command adds both, as the
        // expected error of the test below shows.
        Error = "cannot write table.csv: No space left on device";
        return false;
    }

private:
    std::ostringstream FStream;
};

TEST(TableCommand, AFileThatCannotBePutInPlaceEndsTheRunWithStatusOneAndNoReport)
{
    // The return type is written out so that the lambda yields a pointer to the base class rather
    // than to the derived one. The path is ignored, so these runs leave nothing on disk.
    const TOutputFileOpener OpenFile = [](const std::string&, std::string&) -> std::unique_ptr<TOutputFile> {
        return std::make_unique<TFileThatCannotCommit>();
    };
    for (const std::vector<std::string_view>& Arguments :
         {std::vector<std::string_view>{"--output", "table.csv"},
          std::vector<std::string_view>{"--format", "libinput", "--screen", "800,480", "--output", "table.csv"}}) {
        const TRun Result = RunTable(Arguments, OpenFile);
        EXPECT_EQ(Result.Status, TableOutputError);
        EXPECT_EQ(Result.Output, "");
        // Compared whole, not searched: the libinput run has a report for standard error, and it
        // must not appear when the file did not get into place.
        EXPECT_EQ(Result.Error, "eckenrichter-table: cannot write table.csv: No space left on device\n");
    }
}

TEST(TableCommand, CFormatIsTheWholeTableWithTheCommandThatMadeIt)
{
    // --source-corners was not given, yet the recorded command spells it out, so it does not
    // depend on defaults. In the rows, element [0][1] is the reading (0, 1): X = 20 - 15/255 =
    // 19.94 and Y = 30 + 170/255 = 30.67, truncated to {19, 30}.
    const TRun Result = RunTable({"--format=c", "--method", "barycentric", "--corners", "20,30,230,10,240,250,5,200"});
    ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
    EXPECT_TRUE(Result.Output.starts_with(
        "/* Made by: eckenrichter-table --method barycentric --corners 20,30,230,10,240,250,5,200 "
        "--source-corners 0,0,255,0,255,255,0,255 --format c\n"));
    // The dimensions are u, v and then the two coordinates X and Y, so a lookup reads
    // EckenrichterTable[u][v].
    EXPECT_NE(Result.Output.find("\nconst int16_t EckenrichterTable[256][256][2] = {\n"), std::string::npos);
    // (0, 0) lands on LO; the last element is (255, 255) on RU.
    EXPECT_NE(Result.Output.find("/* u = 0 */\n    {\n        {20, 30}, {19, 30},"), std::string::npos);
    EXPECT_TRUE(Result.Output.ends_with("{240, 250},\n    },\n};\n"));

    // The command names each method as it was asked for.
    const TRun Perspective = RunTable({"--format=c", "--method", "perspective", "--raw-size", "5"});
    ASSERT_EQ(Perspective.Status, TableSuccess) << Perspective.Error;
    EXPECT_TRUE(Perspective.Output.starts_with("/* Made by: eckenrichter-table --method perspective --corners "))
        << Perspective.Output.substr(0, 80);
}

TEST(TableCommand, CFormatNamesEveryOptionGivenAndTheRawSquaresSize)
{
    // The recorded command has its own fixed order: --method and --corners come first although
    // they were not given, and --rounding stands before --clamp although it was typed after it.
    const TRun Result = RunTable({"--raw-size", "3", "--format=c", "--clamp", "70,70,190,190", "--rounding", "nearest"});
    ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
    EXPECT_TRUE(Result.Output.starts_with(
        "/* Made by: eckenrichter-table --method bilinear --corners 64,64,196,64,196,196,64,196 "
        "--source-corners 0,0,2,0,2,2,0,2 --raw-size 3 --rounding nearest --clamp 70,70,190,190 --format c\n"));
    EXPECT_NE(Result.Output.find(" *     extern const int16_t EckenrichterTable[3][3][2];\n"), std::string::npos);
    // The corners land on the target corners, clamped; the middle between.
    EXPECT_NE(Result.Output.find("/* u = 0 */\n    {\n        {70, 70}, {70, 130}, {70, 190},\n    },\n"),
              std::string::npos);
    // With raw size 3 the readings 0, 1, 2 map to 64, 130, 196. The clamp 70..190 moves the outer
    // two to 70 and 190 and leaves the middle at 130.
    EXPECT_NE(Result.Output.find("/* u = 1 */\n    {\n        {130, 70}, {130, 130}, {130, 190},\n    },\n"),
              std::string::npos);
    EXPECT_TRUE(Result.Output.ends_with("{190, 70}, {190, 130}, {190, 190},\n    },\n};\n"));
}

TEST(TableCommand, CFormatRefusesAnArrayBeyondOneMebibyteBeforeComputing)
{
    struct Case {
        std::string_view RawSize;
        std::string_view Bytes;
    };
    // 363 x 363 x 2 x 4 bytes just passes 1 MiB; 32768's pass 2^32.
    const Case Cases[] = {{"363", "1054152"}, {"32768", "8589934592"}};
    // The size counts four bytes per number, although these corners would fit int16_t: 363 * 363 *
    // 2 * 4 = 1054152, against 1048576 in a MiB. It can therefore be judged before any value is
    // known. The second case gives 2^33 bytes, which a 32-bit product would lose.
    for (const Case& C : Cases) {
        const TRun Result = RunTable({"--format", "c", "--raw-size", C.RawSize});
        EXPECT_EQ(Result.Status, TableUsageError) << C.RawSize;
        EXPECT_EQ(Result.Output, "");
        EXPECT_EQ(Result.Error, "eckenrichter-table: --format c: the array of a " + std::string(C.RawSize) + " x " +
                                    std::string(C.RawSize) + " table would take " + std::string(C.Bytes) +
                                    " bytes, more than 1 MiB; compute the points on the device with "
                                    "EckenrichterCorrect (model/eckenrichter_c.h) instead\n");
    }
    // The largest size admitted: 362 * 362 * 2 * 4 = 1048352 bytes, 224 below the limit. The array
    // itself still gets the narrow element type.
    const TRun Largest = RunTable({"--format", "c", "--raw-size", "362"});
    ASSERT_EQ(Largest.Status, TableSuccess) << Largest.Error;
    EXPECT_NE(Largest.Output.find("\nconst int16_t EckenrichterTable[362][362][2] = {\n"), std::string::npos);
    EXPECT_TRUE(Largest.Output.ends_with("{196, 196},\n    },\n};\n"));
}

TEST(TableCommand, CFormatWidensItsElementsOnlyWhenAValueNeedsIt)
{
    // All corners on one point: every value of the table is that point.
    struct Case {
        std::string_view Corners;
        std::string_view Element;
    };
    // The first case holds both ends of the int16_t range, 32767 and -32768, and stays narrow. The
    // other two go one step past an end each, which is enough to widen the whole array.
    const Case Cases[] = {
        {"32767,-32768,32767,-32768,32767,-32768,32767,-32768", "const int16_t"},
        {"32768,0,32768,0,32768,0,32768,0", "const int32_t"},
        {"0,-32769,0,-32769,0,-32769,0,-32769", "const int32_t"},
    };
    for (const Case& C : Cases) {
        const TRun Result = RunTable({"--format", "c", "--corners", C.Corners});
        ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
        EXPECT_NE(Result.Output.find(std::string(C.Element) + " EckenrichterTable[256][256][2] = {"), std::string::npos)
            << C.Corners;
    }
}

TEST(TableCommand, TheUsersTextIsQuotedIntoOnePrintableLine)
{
    struct Case {
        std::vector<std::string_view> Arguments;
        std::string_view Error;
    };
    // Line breaks and tabs come out as \n, \r and \t, other control bytes and bytes above 0x7E as
    // \x with two lowercase hex digits, and quotes and backslashes get a backslash of their own.
    // Escaping works byte by byte, so the two bytes of a UTF-8 letter appear as \xc3\xa4.
    const Case Cases[] = {
        {{"--method", "bi\nlinear"},
         "eckenrichter-table: --method: 'bi\\nlinear' is neither bilinear, barycentric nor perspective\n"},
        {{"--method", "\rbarycentric"},
         "eckenrichter-table: --method: '\\rbarycentric' is neither bilinear, barycentric nor perspective\n"},
        {{"--point", "1,\t2"}, "eckenrichter-table: --point v: '\\t2' is not an integer\n"},
        {{"--corners", "1,2,3,4,5,6,7,8\xFF"}, "eckenrichter-table: --corners: '8\\xff' is not an integer\n"},
        {{"--b\xC3\xA4r"}, "eckenrichter-table: unknown option '--b\\xc3\\xa4r' (see --help)\n"},
        {{"it's\\"}, "eckenrichter-table: unknown option 'it\\'s\\\\' (see --help)\n"},
        {{"\x1B[2J\x7F"}, "eckenrichter-table: unknown option '\\x1b[2J\\x7f' (see --help)\n"},
        {{std::string_view("a\0b", 3)}, "eckenrichter-table: unknown option 'a\\x00b' (see --help)\n"},
    };
    for (const Case& C : Cases) {
        const TRun Result = RunTable(C.Arguments);
        EXPECT_EQ(Result.Status, TableUsageError) << C.Error;
        EXPECT_EQ(Result.Output, "") << C.Error;
        // The whole message is compared, so a raw byte slipping through beside its escaped form
        // would fail the test too.
        EXPECT_EQ(Result.Error, C.Error);
    }
}

}  // namespace
