// The settings as their stacks read them: a udev rule line for libinput, an
// xinput command or an xorg.conf.d section for the X server, a pointercal
// line for tslib. Each ends with a line break.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stacks/stack_settings.h"

// Matches the device named DeviceName (ATTRS{name}), or every touchscreen
// (ENV{ID_INPUT_TOUCHSCREEN}) without one; its numbers are written without
// an exponent (PlainSettingNumber), for which libinput would refuse them.
// The name holds no double quote and no control character, which a udev
// rule cannot hold (the option parser refuses them). udev reads * ? [ ] |
// and the backslash in a match as a pattern: each stands as ?, which
// matches any one character, itself too.
std::string UdevRule(const TLibinputMatrix& Matrix, std::optional<std::string_view> DeviceName);

// Whether a udev rule can hold Name: a value in double quotes, on one line,
// holds no double quote and no control character.
bool UdevRuleCanHold(std::string_view Name);

// For the slave pointer named DeviceName ("pointer:NAME", which also keeps
// a name of digits from being read as a device id), quoted for a POSIX
// shell so that it stays one word whatever it holds.
std::string XinputCommand(const TXTransformMatrix& Matrix, std::string_view DeviceName);

// The same nine numbers as XinputCommand's, byte for byte, in an InputClass
// section of xorg.conf(5), which the X server reads when it starts: for
// every touchscreen (MatchIsTouchscreen), the one whose product name holds
// DeviceName (MatchProduct) where given; Option "TransformationMatrix" is
// the server's own, which sets the "Coordinate Transformation Matrix" as the
// device is added (hw/xfree86/common/xf86Xinput.c,
// ApplyTransformationMatrix). DeviceName holds nothing that
// TableXorgNameFault refuses.
std::string XorgSection(const TXTransformMatrix& Matrix, std::optional<std::string_view> DeviceName);

// a0 a1 a2 a3 a4 a5 a6 width height, as ts_calibrate writes it.
std::string PointercalLine(const TPointercal& Pointercal);

// Name in single quotes for a POSIX shell: a single quote inside becomes
// '\'' and nothing else is special.
std::string ShellWord(std::string_view Name);
