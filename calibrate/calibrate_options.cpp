/*
 * Turns the calibrate program's arguments into a TCalibrateOptions, or into one line of error
 * text, and holds the help and version texts. ParseCalibrateOptions walks the arguments once, sets
 * the plain flags itself and hands each option that takes a value to TParser::Value, which checks
 * the value on its own and stores it. Rules between options wait for TParser::Consistent after the
 * last argument, so the order on the command line does not matter to them. The first failure ends
 * the parse, with the options read before it already stored.
 */
#include "calibrate/calibrate_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "eckenrichter_version.h"
#include "stacks/setting_text.h"

// Error messages repeat the user's text through this, so a control byte cannot break the line or
// reach the terminal. Each byte is treated by itself: a tab becomes \x09, and an e with an acute
// accent in UTF-8 becomes \xc3\xa9.
std::string Quoted(std::string_view Text)
{
    static const char Digits[] = "0123456789abcdef";
    std::string Result = "\"";
    for (const char Character : Text) {
        // Where char is signed, a byte such as 0xe9 is negative, and shifting it would index
        // before the start of Digits.
        const unsigned char Byte = static_cast<unsigned char>(Character);
        // The quote and the backslash are escaped too, so the closing quote is unmistakable and a
        // typed \x41 shows as \x5cx41, not as an escape made here.
        if (Byte >= 0x20 && Byte < 0x7f && Character != '"' && Character != '\\') {
            Result += Character;
        } else {
            Result += "\\x";
            // High half first: 0x1b gives 1, then 11, which is the digit b.
            Result += Digits[Byte >> 4];
            Result += Digits[Byte & 15];
        }
    }
    return Result + '"';
}

namespace {

// Count comma-separated whole numbers, each within Low..High; none if the
// text is anything else.
std::optional<std::vector<int32_t>> Numbers(std::string_view Text, size_t Count, int32_t Low, int32_t High)
{
    std::vector<int32_t> Values;
    const char* Cursor = Text.data();
    const char* const End = Text.data() + Text.size();
    while (true) {
        int32_t Value;
        const auto Result = std::from_chars(Cursor, End, Value);
        // The error code is tested first because Value is left unset when no number could be read.
        // A number too large for int32_t comes back as an error as well, and from_chars skips no
        // leading blanks, so "800, 600" is refused.
        if (Result.ec != std::errc() || Value < Low || Value > High || (Cursor != End && *Cursor == '+'))
            return std::nullopt;
        Values.push_back(Value);
        Cursor = Result.ptr;
        if (Cursor == End)
            break;
        if (*Cursor != ',')
            return std::nullopt;
        // After a comma another number must follow: with "800," the cursor stands at the end, and
        // the next round finds no digits and refuses the text.
        ++Cursor;
    }
    // Screen relies on this to tell its two forms apart: "800,600" read with a Count of 4 gives
    // none.
    if (Values.size() != Count)
        return std::nullopt;
    return Values;
}

// A distance in pixels, a decimal number of 0 or more, as the text gives it
// whole; none if it is anything else.
std::optional<double> Distance(std::string_view Text)
{
    double Value;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::fixed);
    // The end pointer must reach the end of the text, so "2px" is refused, and so is "1e3", since
    // the fixed format stops at the e. Negating the comparison also turns away NaN, for which
    // every ordering is false; infinity parses as a number and needs the test of its own.
    if (Result.ec != std::errc() || Result.ptr != Text.data() + Text.size() || !(Value >= 0) || !std::isfinite(Value))
        return std::nullopt;
    return Value;
}

// The largest screen side X11 and the window take.
constexpr int32_t ScreenSideMax = 32767;

// What a check takes no part in: it writes no setting.
constexpr std::string_view CalibrationOnly[] = {"--format", "--method", "--device-name", "--output", "--force",
                                                "--record"};

// Works directly on the caller's options and error text, so it must not outlive them. FGiven holds
// views of the arguments, not copies. The methods that return bool give false only with FError
// set.
struct TParser {
    TCalibrateOptions& FOptions;
    std::string& FError;
    // The options given, for those that go together.
    std::vector<std::string_view> FGiven = {};

    // Knows the options that went through Value, and --force, which ParseCalibrateOptions records
    // itself. The other flags are not recorded, so asking for them here gives false.
    bool Given(std::string_view Option) const
    {
        return std::find(FGiven.begin(), FGiven.end(), Option) != FGiven.end();
    }

    // Returns false in every case, so a caller can set the error and leave in one statement. The
    // line reads like: --targets "7": wants 5 or 9.
    bool Refuse(std::string_view Option, std::string_view Value, const std::string& Wanted)
    {
        FError = std::string(Option) + " " + Quoted(Value) + ": " + Wanted;
        return false;
    }

    bool Screen(std::string_view Option, std::string_view Value)
    {
        // Both forms are tried, and the count of numbers lets at most one succeed. The four-number
        // form is read with a low limit of 0, because X and Y may be 0.
        const auto Size = Numbers(Value, 2, 1, ScreenSideMax);
        const auto Placed = Numbers(Value, 4, 0, ScreenSideMax);
        // The sizes therefore need their own test against 0 here: "0,1080,0,0" passes Numbers but
        // not this line, finds no two-number form either and is refused below.
        if (Placed && Placed->at(0) > 0 && Placed->at(1) > 0) {
            FOptions.FScreen = TScreenSize{Placed->at(0), Placed->at(1)};
            FOptions.FScreenAt = TEckenrichterPoint{Placed->at(2), Placed->at(3)};
            return true;
        }
        if (!Size)
            return Refuse(Option, Value, "wants W,H or W,H,X,Y, sizes 1.." + std::to_string(ScreenSideMax));
        FOptions.FScreen = TScreenSize{Size->at(0), Size->at(1)};
        // A later --screen replaces an earlier one whole. If the old position stayed, Consistent
        // would ask for a --desktop that the last --screen has no use for.
        FOptions.FScreenAt.reset();
        return true;
    }

    // Stores one option's value, checked without regard to the other options, which may still
    // follow. An option given twice keeps its last value, except --setting, which collects them
    // all in order.
    bool Value(std::string_view Option, std::string_view Value)
    {
        // The name is kept because the stored value cannot show that an option was given: --method
        // perspective only repeats the default, yet Check has to refuse it.
        FGiven.push_back(Option);
        if (Option == "--device") {
            FOptions.FDevice = std::string(Value);
        } else if (Option == "--replay") {
            FOptions.FReplay = std::string(Value);
        } else if (Option == "--record") {
            FOptions.FRecord = std::string(Value);
        } else if (Option == "--screen") {
            return Screen(Option, Value);
        } else if (Option == "--desktop") {
            const auto Size = Numbers(Value, 2, 1, ScreenSideMax);
            if (!Size)
                return Refuse(Option, Value, "wants W,H, each 1.." + std::to_string(ScreenSideMax));
            FOptions.FDesktop = TScreenSize{Size->at(0), Size->at(1)};
        } else if (Option == "--display") {
            const auto Number = Numbers(Value, 1, 0, 255);
            if (!Number)
                return Refuse(Option, Value, "wants a display's number, 0..255");
            FOptions.FDisplay = Number->at(0);
        } else if (Option == "--targets") {
            // The text itself is compared, so "05" is refused although it is the number 5.
            if (Value != "5" && Value != "9")
                return Refuse(Option, Value, "wants 5 or 9");
            FOptions.FTargets = Value == "5" ? 5 : 9;
        } else if (Option == "--method") {
            if (Value == "barycentric")
                FOptions.FMethod = ECKENRICHTER_BARYCENTRIC;
            else if (Value == "perspective")
                FOptions.FMethod = ECKENRICHTER_PERSPECTIVE;
            else
                return Refuse(Option, Value, "wants barycentric or perspective");
        } else if (Option == "--format") {
            // A new format needs its name here, in the refusal below and in CalibrateUsage.
            static const std::pair<std::string_view, TSettingFormat> Formats[] = {
                {"libinput", TSettingFormat::Libinput}, {"xinput", TSettingFormat::Xinput},
                {"xorg", TSettingFormat::Xorg},         {"pointercal", TSettingFormat::Pointercal},
                {"setup", TSettingFormat::Setup},       {"table", TSettingFormat::Table},
                {"udevmon", TSettingFormat::Udevmon}};
            bool Known = false;
            for (const auto& [Name, Format] : Formats) {
                if (Value == Name) {
                    FOptions.FFormat = Format;
                    Known = true;
                }
            }
            if (!Known)
                return Refuse(Option, Value, "wants libinput, xinput, xorg, pointercal, setup, table or udevmon");
        } else if (Option == "--device-name") {
            // Applies whatever the output format is, since --format may come later on the command
            // line.
            if (!UdevRuleCanHold(Value))
                return Refuse(Option, Value, "a udev rule cannot hold a double quote or a control character");
            if (Value.empty())
                return Refuse(Option, Value, "wants the device's name");
            FOptions.FDeviceName = std::string(Value);
        } else if (Option == "--output") {
            if (Value.empty())
                return Refuse(Option, Value, "wants the file's name");
            FOptions.FOutput = std::string(Value);
        } else if (Option == "--setting") {
            if (Value.empty())
                return Refuse(Option, Value, "wants the setting's file");
            FOptions.FSettings.emplace_back(Value);
        } else if (Option == "--tolerance") {
            const auto Pixels = Distance(Value);
            if (!Pixels)
                return Refuse(Option, Value, "wants a distance in pixels, 0 or more");
            // A tolerance of 0 is a value like any other and differs from none given, for which
            // the program takes a default from the screen's size.
            FOptions.FTolerance = *Pixels;
        } else {
            // Reached by the form with an equals sign, whose name was not checked before:
            // --colour=red, and also a plain flag given a value, such as --force=1.
            FError = "unknown option " + Quoted(Option) + "; --help lists the options";
            return false;
        }
        return true;
    }

    // Runs once all arguments are stored and reports only the first clash. The order counts: the
    // last test reads optionals that the tests before it have shown to be set.
    bool Consistent()
    {
        // These requests end the program before any calibration, so clashes between other options
        // are ignored. Their values were still checked: --help --targets 7 fails.
        if (FOptions.FHelp || FOptions.FVersion || FOptions.FListDevices)
            return true;
        if (FOptions.FDevice && FOptions.FReplay) {
            FError = "--device and --replay: take events from one of them";
            return false;
        }
        // Without a window there is no display to ask for its size, and the program reads FScreen
        // unconditionally in that case.
        if (FOptions.FNoWindow && !FOptions.FScreen) {
            FError = "--no-window needs --screen W,H, the screen's size";
            return false;
        }
        if (FOptions.FCheck && !Check())
            return false;
        if (!FOptions.FSettings.empty() && !FOptions.FCheck) {
            FError = "--setting goes with --check: the setting a recording's touches are checked with";
            return false;
        }
        // Comparing the two for inequality refuses exactly one of them; both or neither pass. A
        // check of a recording reads FScreenAt whenever FDesktop is set and depends on this.
        if (FOptions.FDesktop.has_value() != FOptions.FScreenAt.has_value()) {
            FError = "--desktop W,H and --screen W,H,X,Y go together: where the screen lies in the desktop";
            return false;
        }
        // A check is exempt because it writes no format: --format is refused there, so FFormat
        // keeps its default, a udev rule, and would fail this test.
        if (FOptions.FDesktop && !FOptions.FCheck && FOptions.FFormat != TSettingFormat::Xinput &&
            FOptions.FFormat != TSettingFormat::Xorg) {
            FError = "--desktop places the screen in an X desktop: it goes with --format xinput or xorg only";
            return false;
        }
        // FScreenAt is set here by the pairing test above, and Screen never sets it without
        // FScreen. Touching the edge is allowed: in a desktop 3840 wide, a screen 1920 wide at X
        // 1920 ends at 3840 and passes, while at X 1921 it does not. The sums reach at most 65534.
        if (FOptions.FDesktop && (FOptions.FScreenAt->X + FOptions.FScreen->FWidth > FOptions.FDesktop->FWidth ||
                                  FOptions.FScreenAt->Y + FOptions.FScreen->FHeight > FOptions.FDesktop->FHeight)) {
            FError = "--screen W,H,X,Y reaches beyond the --desktop W,H";
            return false;
        }
        return true;
    }

    // The part of Consistent that holds only with --check; it sets its own error.
    bool Check()
    {
        for (const std::string_view Option : CalibrationOnly) {
            if (Given(Option)) {
                FError = std::string(Option) + " goes with a calibration: --check writes no setting";
                return false;
            }
        }
        if (!FOptions.FSettings.empty() && !FOptions.FReplay) {
            FError = "--setting goes with --replay: a device's touches come through the settings in place";
            return false;
        }
        if (FOptions.FDesktop && !FOptions.FReplay) {
            FError = "--desktop goes with --check only with --replay and an X server's --setting";
            return false;
        }
        return true;
    }
};

}  // namespace

// Expects the arguments without the program's name. On false, Options may be partly filled and
// should not be used.
bool ParseCalibrateOptions(std::span<const std::string_view> Arguments, TCalibrateOptions& Options,
                           std::string& Error)
{
    TParser Parser{Options, Error};
    for (size_t Index = 0; Index < Arguments.size(); ++Index) {
        const std::string_view Argument = Arguments[Index];
        // The flags do not stop the loop, so a mistake later on the line is still reported instead
        // of the help.
        if (Argument == "--help" || Argument == "-h") {
            Options.FHelp = true;
            continue;
        }
        if (Argument == "--version") {
            Options.FVersion = true;
            continue;
        }
        if (Argument == "--list-devices") {
            Options.FListDevices = true;
            continue;
        }
        if (Argument == "--no-window") {
            Options.FNoWindow = true;
            continue;
        }
        if (Argument == "--force") {
            Options.FForce = true;
            // This flag bypasses Value, so it is recorded here; otherwise --check --force would go
            // unnoticed.
            Parser.FGiven.push_back(Argument);
            continue;
        }
        if (Argument == "--check") {
            Options.FCheck = true;
            continue;
        }
        // Turns away single-dash options and empty arguments. A bare "--" gets past and is refused
        // below as an unknown option.
        if (Argument.substr(0, 2) != "--") {
            Error = "unexpected argument " + Quoted(Argument) + "; --help lists the options";
            return false;
        }
        // Only the first equals sign divides, so --output=a=b names the file a=b. Without one, the
        // position is npos and Option becomes the whole argument.
        const size_t Equals = Argument.find('=');
        std::string_view Option = Argument.substr(0, Equals), Value;
        if (Equals != std::string_view::npos) {
            Value = Argument.substr(Equals + 1);
        } else {
            // The name is checked before a value is sought, so a mistyped option at the end is
            // called unknown rather than short of a value. An option added to Value must be added
            // here too, or it works only in the form with an equals sign.
            if (Option != "--device" && Option != "--replay" && Option != "--record" && Option != "--screen" &&
                Option != "--desktop" && Option != "--display" && Option != "--targets" && Option != "--method" &&
                Option != "--format" && Option != "--device-name" && Option != "--output" &&
                Option != "--tolerance" && Option != "--setting") {
                Error = "unknown option " + Quoted(Option) + "; --help lists the options";
                return false;
            }
            if (Index + 1 == Arguments.size()) {
                Error = std::string(Option) + " wants a value";
                return false;
            }
            // The next argument is taken whatever it looks like: --output --force names a file
            // "--force". Advancing Index keeps the loop from reading it again as an option.
            Value = Arguments[++Index];
        }
        if (!Parser.Value(Option, Value))
            return false;
    }
    return Parser.Consistent();
}

// The names, limits and defaults in this text are written out by hand, so a change to an option
// has to be repeated here. The text ends its own last line, as the version does, because the
// caller prints both as they are.
std::string CalibrateUsage()
{
    return "Usage: eckenrichter-calibrate [OPTIONS]\n"
           "Calibrates a Linux touchscreen: shows nine crosses (or five) one at a time, reads the raw taps\n"
           "from the device, refuses drags, second fingers and misclicks, and writes the setting for your\n"
           "input stack, fitted to every tap, on standard output or into the file of --output, if it\n"
           "lands each tap within the tolerance. Standard error gets the report: the distance each model\n"
           "leaves at every cross, and whether the setting is good enough. Esc or closing the window\n"
           "cancels. The window marks each tap, and at the end where each model puts it.\n"
           "With --check it checks the calibration in place instead: the crosses again, each tap where\n"
           "the stack puts it now, and the report of its distances and whether they are within the\n"
           "tolerance. Under X11 or Wayland it takes the touches the window receives, through the\n"
           "settings in place there; on a console or with --no-window, the device's touches through\n"
           "libinput, with the udev database's matrix; with --replay, the recording's touches through\n"
           "the settings of --setting.\n"
           "\n"
           "  --device PATH         the touchscreen's event device (default: the one device that udev\n"
           "                        marks a touchscreen, as libinput takes it)\n"
           "  --list-devices        list the touchscreens with path, name and axis ranges\n"
           "  --replay FILE         take the events of an evemu recording instead of a device\n"
           "  --record FILE         save the events read, as evemu-record does\n"
           "  --no-window           show no window (with --replay or --check; needs --screen)\n"
           "  --screen W,H[,X,Y]    the screen's size in pixels; X,Y its top left corner in the desktop\n"
           "  --desktop W,H         the X desktop of several monitors (--format xinput, xorg; with\n"
           "                        --check, for an X server's --setting)\n"
           "  --display N           the monitor to calibrate (default 0)\n"
           "  --targets 5|9         the crosses to tap (default 9)\n"
           "  --method barycentric|perspective\n"
           "                        the correction on the device (default perspective)\n"
           "  --format libinput|xinput|xorg|pointercal|setup|table|udevmon\n"
           "                        a udev rule (default), an xinput command, the same matrix as an\n"
           "                        xorg.conf.d section, tslib's pointercal, a TEckenrichterSetup for\n"
           "                        firmware, the eckenrichter-table command, or udevmon's job that\n"
           "                        runs eckenrichter-filter on the device\n"
           "  --device-name NAME    the device's name in the setting (default the device's own)\n"
           "  --output FILE         write the setting to FILE instead, whole: FILE is replaced only once\n"
           "                        the calibration has succeeded, and keeps its mode\n"
           "  --tolerance PX        the distance the setting may leave (default 1 % of the screen's\n"
           "                        shorter side, at least 2)\n"
           "  --force               write the setting even beyond the tolerance\n"
           "  --check               check the calibration in place instead of calibrating\n"
           "  --setting FILE        with --check --replay: a udev rule, an xinput command, an xorg.conf.d\n"
           "                        section or a pointercal written before, applied as its stack applies\n"
           "                        it (without one, libinput uncalibrated); a rule and an X server's\n"
           "                        setting, both given, apply as the libinput X driver applies them\n"
           "  --help                this text\n"
           "  --version             the program's version\n"
           "\n"
           "With a window, a replay hands over each tap once its cross is drawn and a line arrives on\n"
           "standard input (press Enter to step), and one more line closes the result; a key or a tap\n"
           "closes it otherwise.\n"
           "Exit status: 0 done (with --check: every tap within the tolerance), 1 cancelled or the\n"
           "output failed, 2 bad input (options, a recording that cannot be read or holds too few\n"
           "taps, no touchscreen found, a device that cannot be read, corner taps that cannot\n"
           "calibrate, an --output file that cannot be made, a --setting that cannot be read, is no\n"
           "setting or is for another device), 3 the setting leaves more than the tolerance (nothing\n"
           "written; with --check: the stack as it is now does).\n"
           "The manual page eckenrichter-calibrate(1) describes every option.\n";
}

std::string CalibrateVersion()
{
    // The parts are joined at compile time, so the version macro must expand to a string literal.
    return "eckenrichter-calibrate " ECKENRICHTER_VERSION_TEXT "\n";
}
