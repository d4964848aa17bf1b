/*
 * Turns fitted numbers and a device name into the text that each stack reads. One helper joins the
 * numbers and takes the function that writes them, so the udev rule gets its own number format
 * while the xinput command and the xorg.conf.d section share the default and carry the same
 * digits. A name is made fit for its place in three ways: as a udev pattern, as a quoted shell
 * word, or as it stands in the xorg section.
 */
#include "stacks/setting_text.h"

#include "stacks/decimal_format.h"

namespace {

template <typename TNumbers>
std::string NumbersText(const TNumbers& Numbers, std::string (*Written)(double) = SettingNumber)
{
    std::string Text;
    for (const double Number : Numbers) {
        // Text is empty only before the first number, so separators stand between numbers and none
        // leads or trails.
        if (!Text.empty())
            Text += ' ';
        Text += Written(Number);
    }
    return Text;
}

// udev matches ATTRS{name}== as a shell pattern, with | between
// alternatives; the backslash escapes only where the pattern holds one of
// the others. ? matches each of them on every udev version.
std::string UdevPattern(std::string_view Name)
{
    std::string Pattern;
    for (const char Character : Name) {
        // The name "Pad [2]" becomes "Pad ?2?", which still matches that device, but also any name
        // that differs only in those two places.
        const bool Special = Character == '*' || Character == '?' || Character == '[' || Character == ']' ||
                             Character == '|' || Character == '\\';
        Pattern += Special ? '?' : Character;
    }
    return Pattern;
}

}  // namespace

std::string UdevRule(const TLibinputMatrix& Matrix, std::optional<std::string_view> DeviceName)
{
    // An empty name is still a name here: it gives an ATTRS{name} match on nothing, not the match
    // for every touchscreen.
    const std::string Device =
        DeviceName ? "ATTRS{name}==\"" + UdevPattern(*DeviceName) + '"' : "ENV{ID_INPUT_TOUCHSCREEN}==\"1\"";
    return "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", " + Device + ", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"" +
           NumbersText(Matrix, PlainSettingNumber) + "\"\n";
}

bool UdevRuleCanHold(std::string_view Name)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall
    // below 0x20 and get the name refused.
    for (const char Character : Name)
        if (Character == '"' || static_cast<unsigned char>(Character) < 0x20 || Character == 0x7f)
            return false;
    return true;
}

std::string ShellWord(std::string_view Name)
{
    std::string Word = "'";
    for (const char Character : Name) {
        // The quote is closed, an escaped one written, and the quoting opened again: Bob's becomes
        // 'Bob'\''s'.
        if (Character == '\'')
            Word += "'\\''";
        else
            Word += Character;
    }
    return Word + '\'';
}

std::string XinputCommand(const TXTransformMatrix& Matrix, std::string_view DeviceName)
{
    return "xinput set-prop " + ShellWord("pointer:" + std::string(DeviceName)) +
           " 'Coordinate Transformation Matrix' " + NumbersText(Matrix) + '\n';
}

std::string XorgSection(const TXTransformMatrix& Matrix, std::optional<std::string_view> DeviceName)
{
    // The name goes in unescaped, in the identifier and in MatchProduct, so it has to be checked
    // before the call.
    const std::string Name = DeviceName ? std::string(*DeviceName) : std::string();
    // Under the libinput X driver, libinput applies a udev rule's matrix
    // and the server this one after it: the touch would move twice.
    return "# Save as /etc/X11/xorg.conf.d/99-touchscreen-calibration.conf and restart X. Remove any udev rule\n"
           "# that sets LIBINPUT_CALIBRATION_MATRIX for this touchscreen: the libinput X driver applies it too.\n"
           "Section \"InputClass\"\n"
           "    Identifier \"touchscreen calibration" +
           (DeviceName ? ": " + Name : std::string()) +
           "\"\n"
           "    MatchIsTouchscreen \"on\"\n" +
           (DeviceName ? "    MatchProduct \"" + Name + "\"\n" : std::string()) +
           "    Option \"TransformationMatrix\" \"" + NumbersText(Matrix) + "\"\n"
           "EndSection\n";
}

std::string PointercalLine(const TPointercal& Pointercal)
{
    std::string Line;
    // Each coefficient brings its own trailing space, so the width follows directly.
    for (const int32_t Coefficient : Pointercal.FCoefficients)
        Line += std::to_string(Coefficient) + ' ';
    return Line + std::to_string(Pointercal.FWidth) + ' ' + std::to_string(Pointercal.FHeight) + '\n';
}
