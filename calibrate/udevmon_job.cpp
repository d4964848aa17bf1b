/*
 * Builds the YAML text of one udevmon job out of a calibration record, a device name and the
 * filter's path. The text passes through nested readers, so it is escaped from the inside out: the
 * path for the shell and the name for the regular expression first, then both results for YAML.
 */
#include "calibrate/udevmon_job.h"

#include <algorithm>

#include "calibrate/setting_output.h"
#include "stacks/setting_text.h"

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHex(std::string& Text, unsigned char Byte)
{
    // Two digits for each byte, the leading zero included: 0x09 gives \x09.
    Text += "\\x";
    Text += HexDigits[Byte >> 4];
    Text += HexDigits[Byte & 15];
}

// The filter's options for the calibration, every one spelled out. The
// axes are those the calibration took; a multi-touch device's ABS_X and
// ABS_Y are its first slot's, on the same axes (the kernel copies them).
std::string FilterOptions(const TCalibrationRecord& Record)
{
    const TDeviceAxes& Axes = Record.FReadings.FAxes;
    return "--screen " + std::to_string(Record.FScreen.FWidth) + ',' + std::to_string(Record.FScreen.FHeight) + ' ' +
           CorrectionOptions(Record.FSetup) + " --axes " + std::to_string(Axes.FX.FMinimum) + ',' +
           std::to_string(Axes.FX.FMaximum) + ',' + std::to_string(Axes.FY.FMinimum) + ',' +
           std::to_string(Axes.FY.FMaximum) + " --shift " + std::to_string(Record.FReadings.FShift);
}

// The path as one word of sh -c, which udevmon runs the job with: as it is
// where it holds nothing the shell reads otherwise.
std::string PathWord(std::string_view Path)
{
    // One character outside this list, a space for instance, sends the whole path through
    // ShellWord.
    const bool Plain = std::all_of(Path.begin(), Path.end(), [](char Character) {
        return (Character >= 'a' && Character <= 'z') || (Character >= 'A' && Character <= 'Z') ||
               (Character >= '0' && Character <= '9') || std::string_view("/._-+").find(Character) != std::string_view::npos;
    });
    return Plain ? std::string(Path) : ShellWord(Path);
}

}  // namespace

std::string RegexLiteral(std::string_view Name)
{
    std::string Expression;
    for (const char Character : Name) {
        // Where char is signed, a byte such as 0xc3 would be negative; as unsigned it compares and
        // shifts as 195.
        const unsigned char Byte = static_cast<unsigned char>(Character);
        if (Byte < 0x20 || Byte >= 0x7f) {
            AppendHex(Expression, Byte);
            continue;
        }
        if (std::string_view("^$\\.*+?()[]{}|").find(Character) != std::string_view::npos)
            Expression += '\\';
        Expression += Character;
    }
    return Expression;
}

std::string YamlQuoted(std::string_view Text)
{
    std::string Quoted = "\"";
    for (const char Character : Text) {
        // Bytes from 0x80 up pass unchanged: YAML reads \xHH as a code point, so escaping the
        // bytes of a UTF-8 character one by one would turn it into several characters.
        const unsigned char Byte = static_cast<unsigned char>(Character);
        if (Character == '"' || Character == '\\') {
            Quoted += '\\';
            Quoted += Character;
        } else if (Byte < 0x20 || Byte == 0x7f) {
            AppendHex(Quoted, Byte);
        } else {
            Quoted += Character;
        }
    }
    return Quoted + '"';
}

std::string UdevmonJob(const TCalibrationRecord& Record, std::string_view DeviceName, std::string_view FilterPath)
{
    // YamlQuoted leaves the dollar sign alone, so $DEVNODE reaches the shell for expansion.
    const std::string Chain = "interception -g $DEVNODE | " + PathWord(FilterPath) + ' ' + FilterOptions(Record) +
                              " | uinput -d $DEVNODE";
    // The name is escaped twice: Pad.1 becomes Pad\.1 as an expression and "Pad\\.1" in the file,
    // which YAML reads back as Pad\.1.
    return "# eckenrichter-calibrate: the correction on the " + std::to_string(Record.FScreen.FWidth) + " x " +
           std::to_string(Record.FScreen.FHeight) +
           " screen, for interception-tools' udevmon.\n"
           "# Save it as /etc/interception/udevmon.d/eckenrichter.yaml, then: sudo systemctl restart udevmon\n"
           "# Remove the udev calibration rule (/etc/udev/rules.d/99-touchscreen-calibration.rules): the\n"
           "# device that uinput -d makes has the panel's name, and a rule that matched it would correct\n"
           "# the corrected touches again. Stop udevmon before calibrating again: it holds the panel.\n"
           "- JOB: " +
           YamlQuoted(Chain) +
           "\n"
           "  DEVICE:\n"
           "    NAME: " +
           YamlQuoted(RegexLiteral(DeviceName)) + "\n";
}
