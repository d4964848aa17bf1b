#include "app/table_command.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/c_table_writer.h"
#include "model/calibration.h"
#include "model/mapping.h"
#include "model/source_corners.h"

namespace {

constexpr std::string_view Usage =
    "usage: eckenrichter-table [--method bilinear|barycentric] [--corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy]\n"
    "                          [--source-corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy] [--point u,v]...\n"
    "                          [--format csv|c]\n"
    "Prints u,v,x,y: where the probe point (u, v) of the 256 x 256 raw square lands in the\n"
    "quadrilateral of the target corners LO (top left), RO, RU, LU, one line per point.\n"
    "Without --point, all 65536 points, u in the outer loop. Barycentric maps from the\n"
    "source corners, the raw readings measured at the targets; bilinear only from the raw\n"
    "square. --format c writes the whole table as a C array instead. Every option also\n"
    "takes the form --name=value. Defaults: bilinear, the corners 64,64,196,64,196,196,64,196,\n"
    "the source corners 0,0,255,0,255,255,0,255, csv.\n";

enum TTableFormat { FormatCsv, FormatC };

struct TTableRequest {
    TMappingMethod Method = MethodBilinear;
    TCorners Corners = InitialTargetCorners;
    TCorners SourceCorners = SourceSquareCorners;
    TTableFormat Format = FormatCsv;
    std::vector<TBytePoint> Points;
};

constexpr std::string_view CornerNames[CornerCount] = {"LO", "RO", "RU", "LU"};

// Thrown for bad input; the message is the line shown to the user.
struct TUsageError {
    std::string Message;
};

// The user's text in single quotes, as printable ASCII: whatever an argument
// holds (line breaks, control characters, bytes that are not UTF-8), the
// message stays one line that a terminal shows as it is.
std::string Quoted(std::string_view Text)
{
    constexpr char Hex[] = "0123456789abcdef";
    std::string Out = "'";
    for (const char C : Text) {
        const auto Byte = static_cast<unsigned char>(C);
        if (C == '\'' || C == '\\') {
            Out += '\\';
            Out += C;
        } else if (Byte >= 0x20 && Byte < 0x7F) {
            Out += C;
        } else if (C == '\n') {
            Out += "\\n";
        } else if (C == '\r') {
            Out += "\\r";
        } else if (C == '\t') {
            Out += "\\t";
        } else {
            Out += "\\x";
            Out += Hex[Byte >> 4];
            Out += Hex[Byte & 0xF];
        }
    }
    return Out + "'";
}

std::vector<std::string_view> SplitCommas(std::string_view Text)
{
    std::vector<std::string_view> Parts;
    for (;;) {
        const size_t Comma = Text.find(',');
        Parts.push_back(Text.substr(0, Comma));
        if (Comma == std::string_view::npos)
            return Parts;
        Text.remove_prefix(Comma + 1);
    }
}

int64_t ParseInteger(std::string_view Text, int64_t Low, int64_t High, std::string_view What)
{
    int64_t Value = 0;
    const auto [End, Failure] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Failure == std::errc::invalid_argument || End != Text.data() + Text.size())
        throw TUsageError{std::string(What) + ": " + Quoted(Text) + " is not an integer"};
    // Only digits and a sign come this far.
    if (Failure == std::errc::result_out_of_range || Value < Low || Value > High)
        throw TUsageError{std::string(What) + ": " + std::string(Text) + " is outside " + std::to_string(Low) +
                          ".." + std::to_string(High)};
    return Value;
}

std::vector<std::string_view> SplitValues(std::string_view Text, size_t Count, std::string_view Option)
{
    const std::vector<std::string_view> Parts = SplitCommas(Text);
    if (Parts.size() != Count)
        throw TUsageError{std::string(Option) + " takes " + std::to_string(Count) + " comma-separated values, got " +
                          std::to_string(Parts.size())};
    return Parts;
}

TCorners ParseCorners(std::string_view Text, std::string_view Option)
{
    const std::vector<std::string_view> Values = SplitValues(Text, 2 * CornerCount, Option);
    TCorners Corners{};
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Corners[Corner].X = static_cast<int32_t>(ParseInteger(Values[2 * Corner], INT32_MIN, INT32_MAX, Option));
        Corners[Corner].Y = static_cast<int32_t>(ParseInteger(Values[2 * Corner + 1], INT32_MIN, INT32_MAX, Option));
    }
    return Corners;
}

TBytePoint ParsePoint(std::string_view Text)
{
    const std::vector<std::string_view> Values = SplitValues(Text, 2, "--point");
    return {static_cast<uint8_t>(ParseInteger(Values[0], 0, 255, "--point u")),
            static_cast<uint8_t>(ParseInteger(Values[1], 0, 255, "--point v"))};
}

TMappingMethod ParseMethod(std::string_view Text)
{
    if (Text == "bilinear")
        return MethodBilinear;
    if (Text == "barycentric")
        return MethodBarycentric;
    throw TUsageError{"--method: " + Quoted(Text) + " is neither bilinear nor barycentric"};
}

TTableFormat ParseFormat(std::string_view Text)
{
    if (Text == "csv")
        return FormatCsv;
    if (Text == "c")
        return FormatC;
    throw TUsageError{"--format: " + Quoted(Text) + " is neither csv nor c"};
}

// Readings that cannot calibrate anything, and a method that cannot use them.
void CheckSourceCornersOf(const TTableRequest& Request)
{
    const Eckenrichter::TSourceCheck Check =
        Eckenrichter::CheckSourceCorners(Request.SourceCorners.data(), ECKENRICHTER_BYTE_RAW_SIZE);
    const int At0 = Check.Corner < 0 ? 0 : Check.Corner;
    const std::string Corner(CornerNames[At0]);
    const std::string Before(CornerNames[(At0 + CornerCount - 1) % CornerCount]);
    const std::string After(CornerNames[(At0 + 1) % CornerCount]);
    const TPoint At = Request.SourceCorners[At0];
    switch (Check.Fault) {
    case ECKENRICHTER_USABLE: break;
    case ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE:
        throw TUsageError{"--source-corners: " + Corner + " (" + std::to_string(At.X) + ", " + std::to_string(At.Y) +
                          ") lies outside the raw square 0..255"};
    case ECKENRICHTER_SOURCE_ON_ONE_LINE:
        throw TUsageError{"--source-corners: " + Before + ", " + Corner + " and " + After +
                          " lie on one line: their triangle has zero area"};
    case ECKENRICHTER_SOURCE_CROSSING:
        throw TUsageError{"--source-corners: the quadrilateral LO, RO, RU, LU crosses itself"};
    case ECKENRICHTER_SOURCE_NOT_CONVEX:
        throw TUsageError{"--source-corners: the quadrilateral is not convex: it bends inward at " + Corner};
    }
    if (Request.Method == MethodBilinear && Request.SourceCorners != SourceSquareCorners)
        throw TUsageError{"--method bilinear maps from the raw square only; other --source-corners need --method "
                          "barycentric"};
}

// Returns nothing when help was asked for.
std::optional<TTableRequest> ParseArguments(std::span<const std::string_view> Arguments)
{
    TTableRequest Request;
    for (size_t Index = 0; Index < Arguments.size(); ++Index) {
        // "--name=value" as well as "--name value", as GNU tools take them.
        std::string_view Option = Arguments[Index];
        std::optional<std::string_view> Value;
        if (const size_t Equals = Option.find('='); Option.starts_with("--") && Equals != std::string_view::npos) {
            Value = Option.substr(Equals + 1);
            Option = Option.substr(0, Equals);
        }
        if (Option == "--help" || Option == "-h") {
            if (Value)
                throw TUsageError{std::string(Option) + " takes no value"};
            return std::nullopt;
        }
        if (Option != "--method" && Option != "--corners" && Option != "--source-corners" && Option != "--point" &&
            Option != "--format")
            throw TUsageError{"unknown option " + Quoted(Option) + " (see --help)"};
        if (!Value) {
            if (Index + 1 == Arguments.size())
                throw TUsageError{std::string(Option) + " needs a value"};
            Value = Arguments[++Index];
        }
        if (Option == "--method")
            Request.Method = ParseMethod(*Value);
        else if (Option == "--corners")
            Request.Corners = ParseCorners(*Value, Option);
        else if (Option == "--source-corners")
            Request.SourceCorners = ParseCorners(*Value, Option);
        else if (Option == "--format")
            Request.Format = ParseFormat(*Value);
        else
            Request.Points.push_back(ParsePoint(*Value));
    }
    CheckSourceCornersOf(Request);
    if (Request.Format == FormatC && !Request.Points.empty())
        throw TUsageError{"--format c writes the whole table; leave out --point"};
    if (Request.Points.empty()) {
        Request.Points.reserve(256 * 256);
        for (int U = 0; U <= 255; ++U)
            for (int V = 0; V <= 255; ++V)
                Request.Points.push_back({static_cast<uint8_t>(U), static_cast<uint8_t>(V)});
    }
    return Request;
}

std::string CornersText(const TCorners& Corners)
{
    std::string Text;
    for (const TPoint Corner : Corners) {
        if (!Text.empty())
            Text += ',';
        Text += std::to_string(Corner.X) + ',' + std::to_string(Corner.Y);
    }
    return Text;
}

// Every option spelled out, so that the command repeats the table even if a
// default changes; made from the parsed values, never from the user's text.
std::string CommandOf(const TTableRequest& Request)
{
    return std::string("eckenrichter-table --method ") +
           (Request.Method == MethodBarycentric ? "barycentric" : "bilinear") + " --corners " +
           CornersText(Request.Corners) + " --source-corners " + CornersText(Request.SourceCorners) + " --format c";
}

void PrintTable(const TTableRequest& Request, std::ostream& Output)
{
    TCalibration State;
    InitCalibration(State);
    State.FSourceCorners = Request.SourceCorners;
    State.FTargetCorners = Request.Corners;
    std::vector<TPoint> Corrected;
    Corrected.reserve(Request.Points.size());
    for (const TBytePoint Point : Request.Points) {
        State.FSourcePoint = Point;
        MapByMethodIndex(State, Request.Method);
        Corrected.push_back(State.FCorrectedPoint);
    }
    if (Request.Format == FormatC) {
        WriteCTable(CommandOf(Request), Corrected, Output);
        return;
    }
    std::string Lines;
    for (size_t Index = 0; Index < Corrected.size(); ++Index) {
        const TBytePoint Point = Request.Points[Index];
        Lines += std::to_string(Point.X) + ',' + std::to_string(Point.Y) + ',' + std::to_string(Corrected[Index].X) +
                 ',' + std::to_string(Corrected[Index].Y) + '\n';
    }
    Output << Lines;
}

}  // namespace

int RunTableCommand(std::span<const std::string_view> Arguments, std::ostream& Output, std::ostream& Error)
{
    try {
        const std::optional<TTableRequest> Request = ParseArguments(Arguments);
        if (!Request)
            Output << Usage;
        else
            PrintTable(*Request, Output);
        Output.flush();
        if (!Output) {
            Error << "eckenrichter-table: cannot write the output\n";
            return TableOutputError;
        }
        return TableSuccess;
    } catch (const TUsageError& Problem) {
        Error << "eckenrichter-table: " << Problem.Message << '\n';
        return TableUsageError;
    }
}
