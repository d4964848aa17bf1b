// A umockdev device description (umockdev-record's format) of a recorded
// touchscreen, as the kernel shows an evdev device: the input device with
// its sysfs attributes and uevent properties, /sys/devices/virtual/input/
// inputNUMBER, and below it the event node /dev/input/eventNUMBER,
// 13:(64 + NUMBER).
#pragma once

#include <string>

#include "tests/testbed/recorded_device.h"

std::string SysfsDescription(const TRecordedDevice& Device, int Number);
