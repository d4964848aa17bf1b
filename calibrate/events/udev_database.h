// The marks udev's database holds for an event device, read through
// libudev as libinput reads them: the device found by its node's number
// (stat, as libinput's path backend finds it), its properties and its
// parent's. Tested on devices that umockdev emulates, with the entries that
// udevadm test writes for them.
#pragma once

#include <optional>
#include <string>

#include "calibrate/events/touchscreen_marks.h"

// None where Path is no character device, or udev holds no database entry
// for it (libudev's "initialized").
std::optional<TUdevMarks> UdevMarksOf(const std::string& Path);
