#include "app/table_command.h"

#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/c_table_writer.h"
#include "stacks/fit_report.h"
#include "stacks/setting_text.h"
#include "stacks/stack_fit.h"
#include "stacks/svg_picture.h"
#include "table/table_methods.h"
#include "table/table_options.h"
#include "table/table_usage.h"

namespace {

// The shared C code writes through this: an error line or the usage text,
// gathered in a string.
int AppendTo(void* Text, const char* Bytes, uint32_t Length)
{
    static_cast<std::string*>(Text)->append(Bytes, Length);
    return 1;
}

TTableStream StreamInto(std::string& Text)
{
    return {AppendTo, &Text};
}

std::string CornersText(const TEckenrichterPoint Corners[4])
{
    std::string Text;
    for (int Corner = 0; Corner < 4; ++Corner) {
        if (!Text.empty())
            Text += ',';
        Text += std::to_string(Corners[Corner].X) + ',' + std::to_string(Corners[Corner].Y);
    }
    return Text;
}

// Every option spelled out, so that the command repeats the table even if a
// default changes; made from the parsed values, never from the user's text.
// --raw-size and --rounding appear when they were given, so that a command
// without them reads as it always did.
std::string CommandOf(const TTableRequest& Request)
{
    const TEckenrichterSetup& Setup = Request.FSetup;
    std::string Command = std::string("eckenrichter-table --method ") + TableMethodName(Setup.Method) +
                          " --corners " + CornersText(Setup.TargetCorners) + " --source-corners " +
                          CornersText(Setup.SourceCorners);
    if (Request.FRawSizeGiven)
        Command += " --raw-size " + std::to_string(Setup.RawSize);
    if (Request.FRoundingGiven)
        Command += std::string(" --rounding ") + (Setup.Rounding == ECKENRICHTER_NEAREST ? "nearest" : "truncate");
    if (Request.FClamped)
        Command += " --clamp " + std::to_string(Request.FClampLow.X) + ',' + std::to_string(Request.FClampLow.Y) + ',' +
                   std::to_string(Request.FClampHigh.X) + ',' + std::to_string(Request.FClampHigh.Y);
    return Command + " --format c";
}

void AppendNumber(std::string& Line, int32_t Value)
{
    char Digits[16];
    const auto Result = std::to_chars(Digits, Digits + sizeof Digits, Value);
    Line.append(Digits, Result.ptr);
}

void AppendLine(std::string& Lines, int32_t U, int32_t V, TEckenrichterPoint Corrected)
{
    AppendNumber(Lines, U);
    Lines += ',';
    AppendNumber(Lines, V);
    Lines += ',';
    AppendNumber(Lines, Corrected.X);
    Lines += ',';
    AppendNumber(Lines, Corrected.Y);
    Lines += '\n';
}

void PrintTable(const TTableRequest& Request, const std::vector<TTableText>& Arguments, std::ostream& Output)
{
    const int32_t RawSize = Request.FSetup.RawSize;
    if (Request.FFormat == TableFormatC) {
        std::vector<TEckenrichterPoint> Corrected;
        Corrected.reserve(static_cast<size_t>(RawSize) * RawSize);
        for (int32_t U = 0; U < RawSize; ++U)
            for (int32_t V = 0; V < RawSize; ++V)
                Corrected.push_back(TableCorrectPoint(&Request, U, V));
        WriteCTable(CommandOf(Request), RawSize, Corrected, Output);
        return;
    }
    std::string Lines;
    if (Request.FHasPoints) {
        uint32_t Cursor = 0;
        TEckenrichterPoint Point;
        while (TableNextPoint(Arguments.data(), static_cast<uint32_t>(Arguments.size()), &Cursor, &Point))
            AppendLine(Lines, Point.X, Point.Y, TableCorrectPoint(&Request, Point.X, Point.Y));
        Output << Lines;
        return;
    }
    // A row at a time, and no further once the output fails: a raw square
    // of 32768 has 2^30 points.
    for (int32_t U = 0; U < RawSize && Output; ++U) {
        Lines.clear();
        for (int32_t V = 0; V < RawSize; ++V)
            AppendLine(Lines, U, V, TableCorrectPoint(&Request, U, V));
        Output << Lines;
    }
}

std::string_view TextOf(TTableText Text)
{
    return {Text.FStart, Text.FLength};
}

// The setting or picture of a format that maps onto the screen; Models are
// those of the fit report, which --fit asks the picture to show.
std::string OnScreenText(const TTableRequest& Request, const TStackFit& Fit,
                         const std::vector<TModelDistances>& Models)
{
    const TScreenSize Screen{Request.FScreen.FWidth, Request.FScreen.FHeight};
    const std::optional<std::string_view> DeviceName =
        Request.FDeviceNameGiven ? std::optional(TextOf(Request.FDeviceName)) : std::nullopt;
    switch (Request.FFormat) {
    case TableFormatLibinput:
        return UdevRule(Fit.FLibinput, DeviceName);
    case TableFormatXinput:
        return XinputCommand(Fit.FXTransform, TextOf(Request.FDeviceName));
    case TableFormatXorg:
        return XorgSection(Fit.FXTransform, DeviceName);
    case TableFormatPointercal:
        return PointercalLine(*Fit.FPointercal);
    default: {
        if (!Request.FFit)
            return SvgPicture(Request.FSetup, Screen, nullptr);
        // The first model is libinput's setting (ModelDistances).
        const TPictureDistances Distances{Fit.FSamples, *Models.front().FSquared};
        return SvgPicture(Request.FSetup, Screen, &Distances);
    }
    }
}

// Writes what Request asks for to Output, and the fit report, where asked
// for, into Report; returns false after a refusal in Refusal.
bool WriteRequest(const TTableRequest& Request, const std::vector<TTableText>& Arguments, std::ostream& Output,
                  std::string& Report, std::string& Refusal)
{
    const bool OnScreen = TableFormatMapsOntoScreen(Request.FFormat);
    // The stacks' settings report how far they lie from the table; the
    // picture shows it with --fit.
    const bool Reports = Request.FFit || (OnScreen && Request.FFormat != TableFormatSvg);
    if (!OnScreen && !Reports) {
        PrintTable(Request, Arguments, Output);
        return true;
    }
    const TScreenSize Screen{Request.FScreen.FWidth, Request.FScreen.FHeight};
    const TStackFit Fit = FitStacks(Request.FSetup, Screen);
    if (Request.FFormat == TableFormatPointercal && !Fit.FPointercal) {
        Refusal = "eckenrichter-table: --format pointercal: tslib's 32-bit integers cannot hold this calibration; "
                  "--format libinput can\n";
        return false;
    }
    const std::vector<TModelDistances> Models =
        Reports ? ModelDistances(Fit, Request.FSetup, Screen, std::span(TableMethods, TableMethodCount))
                : std::vector<TModelDistances>();
    if (OnScreen)
        Output << OnScreenText(Request, Fit, Models);
    else
        PrintTable(Request, Arguments, Output);
    if (Reports)
        Report = FitReport(Models, Fit, Request.FSetup, Screen);
    return true;
}

// With --output: what WriteRequest writes, into the file, which is put in
// place only once every byte is written, and the report after that.
int WriteRequestToFile(const TTableRequest& Request, const std::vector<TTableText>& Arguments,
                       TOutputFileOpener OpenFile, std::ostream& Error)
{
    std::string Problem;
    const std::unique_ptr<TOutputFile> File = OpenFile(std::string(TextOf(Request.FOutput)), Problem);
    if (!File) {
        Error << "eckenrichter-table: " << Problem << '\n';
        return TableOutputError;
    }
    std::string Report;
    if (!WriteRequest(Request, Arguments, File->Stream(), Report, Problem)) {
        Error << Problem;
        return TableUsageError;
    }
    if (!File->Commit(Problem)) {
        Error << "eckenrichter-table: " << Problem << '\n';
        return TableOutputError;
    }
    Error << Report;
    return TableSuccess;
}

}  // namespace

int RunTableCommand(std::span<const std::string_view> Arguments, std::ostream& Output, std::ostream& Error,
                    TOutputFileOpener OpenFile)
{
    std::vector<TTableText> Texts;
    Texts.reserve(Arguments.size());
    for (const std::string_view Argument : Arguments)
        Texts.push_back({Argument.data(), static_cast<uint32_t>(Argument.size())});
    TTableRequest Request;
    std::string Text;
    std::string Report;
    switch (TableParseOptions(Texts.data(), static_cast<uint32_t>(Texts.size()), TableWritesEveryFormat,
                              StreamInto(Text), &Request)) {
    case TableParsedRefusal:
        Error << Text;
        return TableUsageError;
    case TableParsedHelp:
        TableWriteUsage(TableWritesEveryFormat, StreamInto(Text));
        Output << Text;
        break;
    case TableParsedVersion:
        TableWriteVersion(StreamInto(Text));
        Output << Text;
        break;
    case TableParsedRequest:
        if (Request.FOutputGiven)
            return WriteRequestToFile(Request, Texts, OpenFile, Error);
        if (!WriteRequest(Request, Texts, Output, Report, Text)) {
            Error << Text;
            return TableUsageError;
        }
        break;
    }
    Output.flush();
    if (!Output) {
        Error << "eckenrichter-table: cannot write the output\n";
        return TableOutputError;
    }
    Error << Report;
    return TableSuccess;
}
