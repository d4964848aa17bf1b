// A setting written before, read back from its text as its stack reads it:
// which of the four it is, told from the text; the numbers the stack keeps
// of it; and the devices it names. The check of a calibration in place
// applies what this reads (calibrate/check_stack.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stacks/stack_settings.h"

enum class TSettingKind {
    // A udev rule that sets LIBINPUT_CALIBRATION_MATRIX.
    UdevRule,
    // xinput set-prop ... 'Coordinate Transformation Matrix' and nine numbers.
    XinputCommand,
    // An xorg.conf.d section with Option "TransformationMatrix".
    XorgSection,
    // tslib's pointercal: a0 .. a6, the screen's width and height.
    Pointercal,
};

struct TReadSetting {
    TSettingKind FKind;
    // The names it matches the device by, each of which must match: a udev
    // rule's ATTRS{name} patterns, the device of xinput's command, an
    // xorg.conf.d section's MatchProduct lines; none where it names no
    // device (every touchscreen). A pointercal is the one device's.
    std::vector<std::string> FNames;
    // The numbers the stack keeps, each as it reads them: libinput's six
    // (parse_calibration_property: strtod of digits, signs and points only,
    // then float), the X server's nine (xinput: strtod, then float; the
    // xorg.conf.d option: sscanf's %f). None where the stack refuses the
    // text and applies nothing, FRefused saying why in a few words.
    std::optional<std::array<float, 6>> FLibinput;
    std::optional<std::array<float, 9>> FXProperty;
    std::string FRefused;
    // tslib's numbers (fscanf's %d); the text is refused where tslib would
    // divide by zero or read no screen.
    TPointercal FPointercal{};
};

// False with a few words in Error where Text is none of the four settings,
// or a pointercal that tslib cannot apply. Where a text sets its matrix
// more than once, the last one counts, as udev's rules, a shell's commands
// and the X server's options each take the last.
bool ReadSetting(std::string_view Text, TReadSetting& Setting, std::string& Error);

// Whether Setting applies to the device named Name, as its stack matches
// names: udev's ATTRS{name} as a shell pattern with | between alternatives
// (fnmatch); xinput's "pointer:NAME" (or NAME) exactly, a device id
// (digits) matching any; MatchProduct as substrings with | between them.
bool SettingAppliesTo(const TReadSetting& Setting, std::string_view Name);

// The setting's kind as its users call it: "udev rule", "xinput command",
// "xorg.conf.d section", "pointercal".
const char* SettingKindName(TSettingKind Kind);
