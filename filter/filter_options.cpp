/*
 * Turns the command line into a TFilterSetup and words the help text. ParseFilterOptions hands the
 * table programs' parser four options of its own beside the shared ones, then settles the
 * pointer's axes and shift, and from those the multi-touch ones, with FamilyOf. Both families must
 * yield the raw size that the correction works in, or the setup is refused. Refusals reach the
 * caller as text in Error, whether the shared parser or FamilyOf words them.
 */
#include "filter/filter_options.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "model/demo_calibration.h"
#include "table/table_methods.h"
#include "table/table_options.h"

namespace {

// Indexes into the Own array of ParseFilterOptions, whose rows must keep this order.
// OwnOptionCount stays last, as it gives the array its size.
enum TOwnOption { Axes, Shift, MultiTouchAxes, MultiTouchShift, OwnOptionCount };

// The kernel's readings span int32_t: a shift of 17 brings any range within
// 32768, and more only coarsens it.
constexpr int32_t ShiftMax = 31;

// The parser's way of writing text: Text is the std::string handed over beside this function.
// Bytes come with a length, so they need no terminating null.
int AppendTo(void* Text, const char* Bytes, uint32_t Length)
{
    static_cast<std::string*>(Text)->append(Bytes, Length);
    return 1;
}

std::string AxesText(const TDeviceAxes& Axes)
{
    return "x " + std::to_string(Axes.FX.FMinimum) + ".." + std::to_string(Axes.FX.FMaximum) + ", y " +
           std::to_string(Axes.FY.FMinimum) + ".." + std::to_string(Axes.FY.FMaximum);
}

// One family of axes: those of AxesOption, else Default's, with the shift of
// ShiftOption, else the least that fits them (Default's own where the axes
// are Default's). Refused, with one line in Error, where an axis has no
// range or the raw readings are not those of the correction's raw size.
std::optional<TRawReadings> FamilyOf(const char* Family, const TTableOwnOption& AxesOption,
                                     const TTableOwnOption& ShiftOption, const TRawReadings& Default,
                                     int32_t RawSize, std::string& Error)
{
    // Starting from Default carries its shift along with its axes. Once AxesOption replaces the
    // axes, RawReadingsOf picks a new shift, so Default's shift never applies to axes it was not
    // meant for.
    TRawReadings Readings = Default;
    if (AxesOption.FGiven) {
        const int32_t* Values = AxesOption.FValues;
        Readings = RawReadingsOf({{Values[0], Values[1]}, {Values[2], Values[3]}});
        // Equal ends are refused too: 0,0 would leave an axis with a single reading and no range
        // to spread over the screen.
        if (Values[1] <= Values[0] || Values[3] <= Values[2]) {
            Error = std::string("eckenrichter-filter: ") + AxesOption.FName + " " + AxesText(Readings.FAxes) +
                    ": each axis runs from its minimum to a greater maximum, as the kernel reports them\n";
            return std::nullopt;
        }
    }
    // Comes after the axes, so that a given shift overrides the one chosen for them, whichever
    // option stood first on the command line.
    if (ShiftOption.FGiven)
        Readings.FShift = ShiftOption.FValues[0];
    // Axes 0,65535 shifted by 1 give raw readings 0..32767, which fit only --raw-size 32768. With
    // another size the correction would be fed readings on a scale it was not made for, and
    // touches would land in the wrong place.
    if (Readings.RawSize() != RawSize) {
        Error = std::string("eckenrichter-filter: the ") + Family + " axes " + AxesText(Readings.FAxes) +
                " shifted by " + std::to_string(Readings.FShift) + " give raw readings 0.." +
                std::to_string(Readings.RawSize() - 1) + ", not the 0.." + std::to_string(RawSize - 1) +
                " of --raw-size " + std::to_string(RawSize) +
                ": give the axes and shift the calibration took (eckenrichter-calibrate --format udevmon writes "
                "them)\n";
        return std::nullopt;
    }
    return Readings;
}

}  // namespace

TFilterParse ParseFilterOptions(std::span<const std::string_view> Arguments, TFilterSetup& Setup, std::string& Error)
{
    // Each entry points at the bytes of Arguments without copying them, so Arguments must outlive
    // the parser's use of Texts.
    std::vector<TTableText> Texts;
    Texts.reserve(Arguments.size());
    for (const std::string_view Argument : Arguments)
        Texts.push_back({Argument.data(), static_cast<uint32_t>(Argument.size())});
    // Each row gives the option's name, how many values it takes and the least and greatest of
    // them; whether it was given and its values are read back from the same row after parsing.
    TTableOwnOption Own[OwnOptionCount] = {
        {"--axes", 4, INT32_MIN, INT32_MAX, 0, {}},     {"--shift", 1, 0, ShiftMax, 0, {}},
        {"--mt-axes", 4, INT32_MIN, INT32_MAX, 0, {}},  {"--mt-shift", 1, 0, ShiftMax, 0, {}},
    };
    TTableRequest Request;
    // AppendTo only adds to Error, so text left from an earlier call would otherwise stand before
    // the new message.
    Error.clear();
    switch (TableParseProgramOptions(Texts.data(), static_cast<uint32_t>(Texts.size()), TableCorrectsTouches, Own,
                                     OwnOptionCount, {AppendTo, &Error}, &Request)) {
    case TableParsedRefusal:
        return TFilterParse::Refusal;
    case TableParsedHelp:
        return TFilterParse::Help;
    case TableParsedVersion:
        return TFilterParse::Version;
    case TableParsedRequest:
        break;
    }
    const int32_t RawSize = Request.FSetup.RawSize;
    // Without --axes the device is taken to report raw readings directly: a raw size of 4096 gives
    // 0..4095 on both axes.
    const TRawReadings RawSquare = RawReadingsOf({{0, RawSize - 1}, {0, RawSize - 1}});
    const std::optional<TRawReadings> Pointer =
        FamilyOf("ABS_X and ABS_Y", Own[Axes], Own[Shift], RawSquare, RawSize, Error);
    if (!Pointer)
        return TFilterParse::Refusal;
    // With *Pointer as the default, --axes and --shift hold for the multi-touch axes too. Given
    // --mt-axes alone, the shift is chosen afresh and --shift has no say in it.
    const std::optional<TRawReadings> MultiTouch =
        FamilyOf("multi-touch", Own[MultiTouchAxes], Own[MultiTouchShift], *Pointer, RawSize, Error);
    if (!MultiTouch)
        return TFilterParse::Refusal;
    // Setup is assigned here and nowhere else, so after a refusal, --help or --version it still
    // holds what the caller put there.
    Setup = {Request.FCorrection, {Request.FScreen.FWidth, Request.FScreen.FHeight}, *Pointer, *MultiTouch};
    return TFilterParse::Setup;
}

std::string FilterUsage()
{
    // The defaults and method names come from the shared constants and the method table, so the
    // help follows when those change.
    const TEckenrichterPoint Corners[4] = ECKENRICHTER_DEMO_TARGET_CORNERS;
    std::string CornersText;
    for (const TEckenrichterPoint& Corner : Corners) {
        if (!CornersText.empty())
            CornersText += ',';
        CornersText += std::to_string(Corner.X) + ',' + std::to_string(Corner.Y);
    }
    std::string Methods;
    for (uint32_t Index = 0; Index < TableMethodCount; ++Index) {
        if (Index > 0)
            Methods += '|';
        Methods += TableMethods[Index].FName;
    }
    // Neighbouring literals join at compile time, so each + needs a std::string on one side; two
    // literals with a + between them would not compile.
    return "Usage: eckenrichter-filter --screen W,H [OPTIONS]\n"
           "Corrects a touchscreen's touches as they come, for interception-tools: reads struct input_event on\n"
           "standard input (interception -g), writes them on standard output (uinput -d), each frame at its\n"
           "SYN_REPORT. Every touch position (ABS_X and ABS_Y, the slots' ABS_MT_POSITION_X and _Y) becomes the\n"
           "device reading that a stack without calibration takes to the correction's pixel; every other event\n"
           "passes unchanged. eckenrichter-calibrate --format udevmon writes the options for a calibration.\n"
           "\n"
           "  --screen W,H          the screen's size in pixels (needed)\n"
           "  --method " + Methods + "\n"
           "                        the correction's method (default bilinear)\n"
           "  --corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy\n"
           "                        the target corners on the screen (default " + CornersText + ")\n"
           "  --source-corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy\n"
           "                        the raw readings at them (default the raw square, 0,0,N-1,0,N-1,N-1,0,N-1)\n"
           "  --raw-size N          raw readings run 0..N-1 on each axis (default " +
           std::to_string(ECKENRICHTER_DEMO_RAW_SIZE) + ")\n"
           "  --rounding truncate|nearest\n"
           "                        the correction's rounding (default truncate)\n"
           "  --axes X0,X1,Y0,Y1    ABS_X's and ABS_Y's minimum and maximum (default 0,N-1,0,N-1)\n"
           "  --shift S             raw reading = (reading - minimum) >> S (default the least shift that brings\n"
           "                        the larger range within 32768)\n"
           "  --mt-axes X0,X1,Y0,Y1 ABS_MT_POSITION_X's and _Y's (default those of --axes)\n"
           "  --mt-shift S          their shift (default that of --axes, or the least for --mt-axes)\n"
           "  --help                this text\n"
           "  --version             the version\n"
           "\n"
           "Exit status: 0 at the end of the input, 1 reading or writing failed or the input ended inside an\n"
           "event, 2 bad options (nothing read then).\n"
           "The manual page eckenrichter-filter(1) describes every option.\n";
}
