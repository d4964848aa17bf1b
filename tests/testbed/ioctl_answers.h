// A umockdev ioctl file of a recorded touchscreen: what the kernel's evdev
// answers to the ioctls by which libevdev (and so libinput, the X server's
// libinput driver and the calibrator) and tslib describe a device.
//
// umockdev matches an ioctl by its number, and so by the buffer size within
// it: each size a reader asks with needs its own answer, cut or padded from
// the kernel's, which copies min(size, its own) bytes and returns that
// count. EVIOCGPHYS and EVIOCGUNIQ get no answer and so fail with ENOENT,
// as for a device without them. umockdev's files cannot hold EVIOCSCLOCKID,
// by which libinput asks for CLOCK_MONOTONIC's times: it fails, and
// libinput goes on, with the script's times on that clock all the same.
#pragma once

#include <string>

#include "tests/testbed/recorded_device.h"

std::string IoctlAnswers(const TRecordedDevice& Device, const std::string& Node);
