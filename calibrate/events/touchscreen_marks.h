// How the calibrator tells a touchscreen among the event devices: as
// libinput does, by the marks udev's database holds for the device; by the
// device's own INPUT_PROP_DIRECT only where udev holds no entry for it (no
// udev running, or not yet). Older resistive drivers set no
// INPUT_PROP_DIRECT, and udev marks them touchscreens all the same.
// udev_database.h reads the marks.
#pragma once

#include <optional>

// The properties of udev's database that libinput reads (src/evdev.c,
// evdev_device_get_udev_tags): each set where its value is "1" on the event
// device or on its parent, the input device.
struct TUdevMarks {
    bool FInput = false;        // ID_INPUT
    bool FTouchscreen = false;  // ID_INPUT_TOUCHSCREEN
    bool FTouchpad = false;     // ID_INPUT_TOUCHPAD
};

// For a device with a database entry, Marks, udev's answer: a touchscreen
// as libinput takes one (evdev_configure_device), marked ID_INPUT and
// ID_INPUT_TOUCHSCREEN and not ID_INPUT_TOUCHPAD, which libinput drives as
// a touchpad first. None without an entry: only the device can answer then.
std::optional<bool> UdevSaysTouchscreen(const std::optional<TUdevMarks>& Marks);

// udev's answer, or without an entry whether the device sets
// INPUT_PROP_DIRECT (Direct).
bool IsTouchscreen(const std::optional<TUdevMarks>& Marks, bool Direct);
