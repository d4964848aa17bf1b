#include "app/table_command.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/calibration.h"
#include "model/mapping.h"

namespace {

constexpr std::string_view Usage =
    "usage: eckenrichter-table [--method bilinear|barycentric] [--corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy]\n"
    "                          [--point u,v]...\n"
    "Prints u,v,x,y: where the probe point (u, v) of the 256 x 256 raw square lands in the\n"
    "quadrilateral of the target corners LO (top left), RO, RU, LU, one line per point.\n"
    "Without --point, all 65536 points, u in the outer loop. Defaults: bilinear, the corners\n"
    "64,64,196,64,196,196,64,196.\n";

struct TTableRequest {
    TMappingMethod Method = MethodBilinear;
    TCorners Corners = InitialTargetCorners;
    std::vector<TBytePoint> Points;
};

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

TCorners ParseCorners(std::string_view Text)
{
    const std::vector<std::string_view> Values = SplitValues(Text, 2 * CornerCount, "--corners");
    TCorners Corners{};
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Corners[Corner].X = static_cast<int32_t>(ParseInteger(Values[2 * Corner], INT32_MIN, INT32_MAX, "--corners"));
        Corners[Corner].Y =
            static_cast<int32_t>(ParseInteger(Values[2 * Corner + 1], INT32_MIN, INT32_MAX, "--corners"));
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

// Returns nothing when help was asked for.
std::optional<TTableRequest> ParseArguments(std::span<const std::string_view> Arguments)
{
    TTableRequest Request;
    for (size_t Index = 0; Index < Arguments.size(); ++Index) {
        const std::string_view Option = Arguments[Index];
        if (Option == "--help" || Option == "-h")
            return std::nullopt;
        if (Option != "--method" && Option != "--corners" && Option != "--point")
            throw TUsageError{"unknown option " + Quoted(Option) + " (see --help)"};
        if (Index + 1 == Arguments.size())
            throw TUsageError{std::string(Option) + " needs a value"};
        const std::string_view Value = Arguments[++Index];
        if (Option == "--method")
            Request.Method = ParseMethod(Value);
        else if (Option == "--corners")
            Request.Corners = ParseCorners(Value);
        else
            Request.Points.push_back(ParsePoint(Value));
    }
    if (Request.Points.empty()) {
        Request.Points.reserve(256 * 256);
        for (int U = 0; U <= 255; ++U)
            for (int V = 0; V <= 255; ++V)
                Request.Points.push_back({static_cast<uint8_t>(U), static_cast<uint8_t>(V)});
    }
    return Request;
}

void PrintTable(const TTableRequest& Request, std::ostream& Output)
{
    TCalibration State;
    InitCalibration(State);
    State.FTargetCorners = Request.Corners;
    std::string Lines;
    for (const TBytePoint Point : Request.Points) {
        State.FSourcePoint = Point;
        MapByMethodIndex(State, Request.Method);
        Lines += std::to_string(Point.X) + ',' + std::to_string(Point.Y) + ',' +
                 std::to_string(State.FCorrectedPoint.X) + ',' + std::to_string(State.FCorrectedPoint.Y) + '\n';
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
