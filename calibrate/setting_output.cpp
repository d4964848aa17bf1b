/*
 * Writes a calibration as text in the format the options choose. SettingText picks the writer: the
 * libinput, X and pointercal settings come from the fitted values in Fit, the setup, table and
 * udevmon ones from Record itself. XMatrix computes the X matrix anew where a desktop is given,
 * and CorrectionOptions spells the setup out as command line options. SettingNamesDevice can be
 * asked ahead of time and is asked again by SettingText for the Xorg format.
 */
#include "calibrate/setting_output.h"

#include <optional>
#include <string_view>

#include "calibrate/udevmon_job.h"
#include "stacks/setting_text.h"
#include "table/table_methods.h"
#include "table/xorg_name.h"

namespace {

// Eight numbers without spaces, x before y, so that the list stays one argument: corners (1, 2),
// (3, 4) and so on begin "1,2,3,4".
std::string CornersText(const TEckenrichterPoint Corners[4])
{
    std::string Text;
    for (int Corner = 0; Corner < 4; ++Corner) {
        if (Corner > 0)
            Text += ',';
        Text += std::to_string(Corners[Corner].X) + ',' + std::to_string(Corners[Corner].Y);
    }
    return Text;
}

// The same corners as a nested C initializer, beginning "{{1, 2}, {3, 4}".
std::string CornersInitializer(const TEckenrichterPoint Corners[4])
{
    std::string Text = "{";
    for (int Corner = 0; Corner < 4; ++Corner) {
        if (Corner > 0)
            Text += ", ";
        Text += '{';
        Text += std::to_string(Corners[Corner].X) + ", " + std::to_string(Corners[Corner].Y) + '}';
    }
    return Text + "}";
}

// A name the udev rule can hold; a device's own name that it cannot leaves
// the rule matching every touchscreen.
std::optional<std::string_view> RuleName(const std::string& Name)
{
    if (Name.empty() || !UdevRuleCanHold(Name))
        return std::nullopt;
    // The view points into Name, so the caller's string must live until the rule is written, as
    // SettingText's local does.
    return std::string_view(Name);
}

// Builds the C expression that takes a reading to its raw value: minimum 100 and shift 2 give "(x
// - 100) >> 2", minimum -5 without a shift gives "(x + 5)", and minimum 0 without a shift plain
// "x".
std::string AxisShift(const char* Name, const TDeviceAxis& Axis, int32_t Shift)
{
    std::string Text = Name;
    if (Axis.FMinimum != 0) {
        // Widened before its sign is turned, as the lowest 32-bit integer has no positive
        // counterpart in 32 bits.
        const int64_t Minimum = Axis.FMinimum;
        Text = '(' + Text + (Minimum > 0 ? " - " : " + ") + std::to_string(Minimum > 0 ? Minimum : -Minimum) + ')';
    }
    if (Shift > 0)
        Text += std::string(" >> ") + std::to_string(Shift);
    return Text;
}

std::string SetupInitializer(const TCalibrationRecord& Record)
{
    const TEckenrichterSetup& Setup = Record.FSetup;
    const TRawReadings& Readings = Record.FReadings;
    const std::string Method =
        Setup.Method == ECKENRICHTER_BARYCENTRIC ? "ECKENRICHTER_BARYCENTRIC" : "ECKENRICHTER_PERSPECTIVE";
    // The text opens a C comment that both outcomes of the shift test below must close, or the
    // definition after it would be swallowed.
    return "/* eckenrichter-calibrate: the " + std::to_string(Record.FScreen.FWidth) + " x " +
           std::to_string(Record.FScreen.FHeight) + " screen. Pass EckenrichterCorrect the raw readings\n" +
           " * u = " + AxisShift("x", Readings.FAxes.FX, Readings.FShift) + " and v = " +
           AxisShift("y", Readings.FAxes.FY, Readings.FShift) + " of the device's readings x and y" +
           (Readings.FShift > 0 ? ",\n * shifted right by " + std::to_string(Readings.FShift) +
                                      " bits to fit the raw size. */\n"
                                : ". */\n") +
           "const TEckenrichterSetup EckenrichterCalibration = {\n    " + Method + ", ECKENRICHTER_NEAREST, " +
           std::to_string(Setup.RawSize) + ",\n    " + CornersInitializer(Setup.SourceCorners) + ",\n    " +
           CornersInitializer(Setup.TargetCorners) + ",\n};\n";
}

// The X server's matrix, placed in the desktop where the options place the
// screen.
TXTransformMatrix XMatrix(const TCalibrateOptions& Options, const TCalibrationRecord& Record,
                          const TStackSettings& Fit)
{
    if (!Options.FDesktop)
        return Fit.FXTransform;
    // FScreenAt is read without a test: options that set FDesktop must set it as well.
    const TDesktopPlacement Placement{Options.FScreenAt->X, Options.FScreenAt->Y, *Options.FDesktop};
    return XTransformOf(Fit.FProjective, Record.FReadings.FAxes, Record.FScreen, Placement);
}

}  // namespace

bool SettingNamesDevice(const TCalibrateOptions& Options, const std::string& DeviceName, std::string& Error)
{
    if (Options.FFormat != TSettingFormat::Xorg)
        return true;
    // The option outranks the device's own name; SettingText chooses in the same order, so the
    // name checked is the name written.
    const std::string Name = Options.FDeviceName.value_or(DeviceName);
    const char* const Fault = TableXorgNameFault({Name.data(), static_cast<uint32_t>(Name.size())});
    if (!Fault)
        return true;
    // Says where the name came from, so that the user knows whether to change --device-name or to
    // add it.
    Error = std::string("--format xorg: ") + (Options.FDeviceName ? "--device-name " : "the device's name ") +
            Quoted(Name) + ' ' + Fault;
    return false;
}

std::string CorrectionOptions(const TEckenrichterSetup& Setup)
{
    return "--raw-size " + std::to_string(Setup.RawSize) + " --method " + TableMethodName(Setup.Method) +
           " --rounding " + (Setup.Rounding == ECKENRICHTER_NEAREST ? "nearest" : "truncate") +
           " --source-corners " + CornersText(Setup.SourceCorners) + " --corners " + CornersText(Setup.TargetCorners);
}

bool SettingText(const TCalibrateOptions& Options, const TCalibrationRecord& Record, const TStackSettings& Fit,
                 std::string& Text, std::string& Error)
{
    const std::string Name = Options.FDeviceName.value_or(Record.FDeviceName);
    switch (Options.FFormat) {
    case TSettingFormat::Libinput:
        Text = UdevRule(Fit.FLibinput, RuleName(Name));
        return true;
    case TSettingFormat::Xinput:
        Text = XinputCommand(XMatrix(Options, Record, Fit), Name);
        return true;
    case TSettingFormat::Xorg:
        // Error is already filled by the check when it refuses the name.
        if (!SettingNamesDevice(Options, Record.FDeviceName, Error))
            return false;
        // An empty name would match every product: the section matches
        // every touchscreen then, as the udev rule does.
        Text = XorgSection(XMatrix(Options, Record, Fit),
                           Name.empty() ? std::nullopt : std::optional<std::string_view>(Name));
        return true;
    case TSettingFormat::Pointercal:
        // FPointercal is empty where the fit has no such line, so it is tested before it is
        // dereferenced; Text stays as it was.
        if (!Fit.FPointercal) {
            Error = "--format pointercal: tslib's 32-bit integers cannot hold this calibration; --format libinput can";
            return false;
        }
        Text = PointercalLine(*Fit.FPointercal);
        return true;
    case TSettingFormat::Setup:
        Text = SetupInitializer(Record);
        return true;
    case TSettingFormat::Table:
        // CorrectionOptions ends without a line break, so it is added here.
        Text = "eckenrichter-table " + CorrectionOptions(Record.FSetup) + '\n';
        return true;
    case TSettingFormat::Udevmon:
        Text = UdevmonJob(Record, Name, ECKENRICHTER_FILTER_PATH);
        return true;
    }
    // Reached when FFormat matches no case. Without a default in the switch, compilers can warn
    // about a new format that lacks one.
    return false;
}
