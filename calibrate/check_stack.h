// The stack that a check of a recording puts its taps through: the settings
// given with --setting as each stack applies them, or libinput without any.
// A udev rule and the X server's setting go together as under the libinput
// X driver, where libinput applies the rule's matrix and the X server its
// own after it; tslib reads the device itself, so its pointercal goes alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stacks/device_axes.h"
#include "stacks/setting_reading.h"
#include "stacks/stack_outputs.h"

struct TSettingFile {
    std::string FPath;
    TReadSetting FSetting;
};

class TCheckedStack {
public:
    // None, with one line in Error, where two settings are for one stack, a
    // pointercal goes with another setting, a setting names another device
    // than DeviceName, or Placement (the screen in an X desktop) comes
    // without an X server's setting.
    static std::optional<TCheckedStack> Of(const std::vector<TSettingFile>& Settings, const std::string& DeviceName,
                                           const TDeviceAxes& Axes, TScreenSize Screen,
                                           const std::optional<TDesktopPlacement>& Placement, std::string& Error);

    // The pixel of the screen where the stack puts a reading.
    TEckenrichterPoint Pixel(TEckenrichterPoint Device) const;
    // The stack and its settings as the report and the window name them,
    // and what a stack refuses of them: "libinput with the udev rule
    // FILE", ...
    const std::string& Description() const { return FDescription; }

private:
    TCheckedStack(TLibinputOutput Libinput, std::optional<TXServerOutput> XServer,
                  std::optional<TTslibOutput> Tslib, std::string Description);

    TLibinputOutput FLibinput;
    std::optional<TXServerOutput> FXServer;
    std::optional<TTslibOutput> FTslib;
    std::string FDescription;
};
