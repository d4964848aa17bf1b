// eckenrichter-calibrate's options, parsed and checked in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stacks/device_axes.h"

enum class TSettingFormat { Libinput, Xinput, Xorg, Pointercal, Setup, Table, Udevmon };

struct TCalibrateOptions {
    bool FHelp = false;
    bool FVersion = false;
    bool FListDevices = false;
    std::optional<std::string> FDevice;
    std::optional<std::string> FReplay;
    std::optional<std::string> FRecord;
    bool FNoWindow = false;
    std::optional<TScreenSize> FScreen;
    // --screen W,H,X,Y with --desktop W,H: the screen's top left corner in
    // an X desktop of several monitors, and the desktop's size, for the X
    // server's settings.
    std::optional<TEckenrichterPoint> FScreenAt;
    std::optional<TScreenSize> FDesktop;
    int32_t FDisplay = 0;
    int32_t FTargets = 9;
    int32_t FMethod = ECKENRICHTER_PERSPECTIVE;
    TSettingFormat FFormat = TSettingFormat::Libinput;
    std::optional<std::string> FDeviceName;
    // The file the setting replaces, whole, in place of standard output.
    std::optional<std::string> FOutput;
    // The distance in pixels the setting may leave; none for the default
    // (DefaultTolerance of the screen). --force writes it even beyond.
    std::optional<double> FTolerance;
    bool FForce = false;
    // --check: the calibration in place checked at the crosses, and with a
    // replay the settings of --setting, each a file, applied to its touches.
    bool FCheck = false;
    std::vector<std::string> FSettings;
};

// Arguments without the program's name; "--name value" or "--name=value",
// a later option overriding an earlier one, but for --setting, of which
// each counts. False with one line in Error
// (without the program's name and line break), the user's text quoted as
// printable ASCII.
bool ParseCalibrateOptions(std::span<const std::string_view> Arguments, TCalibrateOptions& Options,
                           std::string& Error);

// Text as printable ASCII in double quotes, anything else as \xNN: the
// user's text, or a device's, in a line of a message.
std::string Quoted(std::string_view Text);

// --help's text, ending with a line break.
std::string CalibrateUsage();

// --version's line, "eckenrichter-calibrate" and the project's version,
// ending with a line break.
std::string CalibrateVersion();

// Exit statuses, of a calibration and of --check alike.
// The setting is written; the stack checked lands every tap within the
// tolerance.
constexpr int CalibrateSuccess = 0;
// The user pressed Esc or closed the window, or the output failed.
constexpr int CalibrateCancelled = 1;
// Bad options, a recording that cannot be read or holds too few taps, no
// touchscreen found, a device that cannot be read, unusable corner taps, an
// --output file that cannot be made; a --setting file that cannot be read,
// is no setting or is for another device.
constexpr int CalibrateBadInput = 2;
// The setting asked for leaves more than the tolerance, and --force was not
// given: nothing written. The stack checked leaves more than it.
constexpr int CalibrateBeyondTolerance = 3;
