#include "app/table_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/portable_mapping.h"

using namespace Eckenrichter;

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

TEST(TableCommand, PrintsTheAskedPointsInOrder)
{
    const TRun Result = RunTable({"--corners", "20,30,230,10,240,250,5,200", "--method", "barycentric", "--point",
                             "127,127", "--point", "50,200", "--point", "200,50"});
    EXPECT_EQ(Result.Status, TableSuccess);
    EXPECT_EQ(Result.Output, "127,127,129,139\n50,200,54,173\n200,50,186,61\n");
    EXPECT_EQ(Result.Error, "");

    EXPECT_EQ(RunTable({"--point", "12,85"}).Output, "12,85,70,108\n");
    EXPECT_EQ(RunTable({"--method", "bilinear", "--corners", "-2147483648,0,0,0,0,0,0,2147483647", "--point", "0,0"}).Output,
              "0,0,-2147483648,0\n");
}

TEST(TableCommand, BarycentricMapsFromMeasuredSourceCorners)
{
    const TPoint Measured[CornerCount] = {{10, 10}, {240, 12}, {250, 245}, {5, 250}};
    const TPoint Target[CornerCount] = {{0, 0}, {799, 0}, {799, 479}, {0, 479}};
    const TRun Result = RunTable({"--method", "barycentric", "--corners", "0,0,799,0,799,479,0,479", "--source-corners",
                                  "10,10,240,12,250,245,5,250", "--point", "10,10", "--point", "127,127", "--point",
                                  "0,255"});
    ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
    std::string Expected;
    for (const TBytePoint Point : {TBytePoint{10, 10}, TBytePoint{127, 127}, TBytePoint{0, 255}}) {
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
    std::string Line;
    std::vector<std::string> All;
    while (std::getline(Lines, Line))
        All.push_back(Line);
    ASSERT_EQ(All.size(), 65536u);
    EXPECT_EQ(All[0], "0,0,64,64");
    EXPECT_EQ(All[1], "0,1,64,64");
    EXPECT_EQ(All[256], "1,0,64,64");
    EXPECT_EQ(All[127 * 256 + 127], "127,127,129,129");
    EXPECT_EQ(All[65535], "255,255,196,196");
}

TEST(TableCommand, HelpGoesToStandardOutput)
{
    const TRun Result = RunTable({"--point", "1,1", "--help"});
    EXPECT_EQ(Result.Status, TableSuccess);
    EXPECT_NE(Result.Output.find("usage: eckenrichter-table"), std::string::npos);
    EXPECT_EQ(Result.Error, "");
}

TEST(TableCommand, BadInputIsOneLineOnStandardErrorAndStatusTwo)
{
    struct Case {
        std::vector<std::string_view> Arguments;
        std::string_view Mentions;
    };
    const Case Cases[] = {
        {{"--size"}, "unknown option '--size'"},
        {{"points"}, "unknown option 'points'"},
        {{"--method"}, "--method needs a value"},
        {{"--point", "1,1", "--corners"}, "--corners needs a value"},
        {{"--method", "affine"}, "'affine' is neither bilinear nor barycentric"},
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
        {{"--size=3"}, "unknown option '--size'"},
        {{"--format", "xml"}, "--format: 'xml' is neither csv nor c"},
        {{"--format", "c", "--point", "1,1"}, "--format c writes the whole table; leave out --point"},
        {{"--source-corners", "0,0,255,0,255,255,0"}, "--source-corners takes 8 comma-separated values, got 7"},
        {{"--method", "barycentric", "--source-corners", "0,0,255,0,255,256,0,255"},
         "--source-corners: RU (255, 256) lies outside the raw square 0..255"},
        {{"--method", "barycentric", "--source-corners", "0,0,128,128,255,255,0,255"},
         "--source-corners: LO, RO and RU lie on one line: their triangle has zero area"},
        {{"--method", "barycentric", "--source-corners", "9,9,9,9,255,255,0,255"},
         "--source-corners: LU, LO and RO lie on one line: their triangle has zero area"},
        {{"--method", "barycentric", "--source-corners", "0,0,255,0,0,255,255,255"},
         "--source-corners: the quadrilateral LO, RO, RU, LU crosses itself"},
        {{"--method", "barycentric", "--source-corners", "0,0,255,0,60,60,0,255"},
         "--source-corners: the quadrilateral is not convex: it bends inward at RU"},
        {{"--source-corners", "10,10,240,12,250,245,5,250"},
         "--method bilinear maps from the raw square only; other --source-corners need --method barycentric"},
    };
    for (const Case& C : Cases) {
        const TRun Result = RunTable(C.Arguments);
        EXPECT_EQ(Result.Status, TableUsageError) << C.Mentions;
        EXPECT_EQ(Result.Output, "") << C.Mentions;
        EXPECT_NE(Result.Error.find(C.Mentions), std::string::npos) << Result.Error;
        EXPECT_EQ(Result.Error.find('\n'), Result.Error.size() - 1) << Result.Error;
    }
}

TEST(TableCommand, CFormatIsTheWholeTableWithTheCommandThatMadeIt)
{
    const TRun Result = RunTable({"--format=c", "--method", "barycentric", "--corners", "20,30,230,10,240,250,5,200"});
    ASSERT_EQ(Result.Status, TableSuccess) << Result.Error;
    EXPECT_TRUE(Result.Output.starts_with(
        "/* Made by: eckenrichter-table --method barycentric --corners 20,30,230,10,240,250,5,200 "
        "--source-corners 0,0,255,0,255,255,0,255 --format c\n"));
    EXPECT_NE(Result.Output.find("\nconst int16_t EckenrichterTable[256][256][2] = {\n"), std::string::npos);
    // (0, 0) lands on LO; the last element is (255, 255) on RU.
    EXPECT_NE(Result.Output.find("/* u = 0 */\n    {\n        {20, 30}, {19, 30},"), std::string::npos);
    EXPECT_TRUE(Result.Output.ends_with("{240, 250},\n    },\n};\n"));
}

TEST(TableCommand, CFormatWidensItsElementsOnlyWhenAValueNeedsIt)
{
    // All corners on one point: every value of the table is that point.
    struct Case {
        std::string_view Corners;
        std::string_view Element;
    };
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
    const Case Cases[] = {
        {{"--method", "bi\nlinear"},
         "eckenrichter-table: --method: 'bi\\nlinear' is neither bilinear nor barycentric\n"},
        {{"--method", "\rbarycentric"},
         "eckenrichter-table: --method: '\\rbarycentric' is neither bilinear nor barycentric\n"},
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
        EXPECT_EQ(Result.Error, C.Error);
    }
}

}  // namespace
