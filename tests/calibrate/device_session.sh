#!/bin/sh
# WORK CALIBRATOR SCREEN: inside a testbed of one touchscreen, whose script
# plays its recording once (tests/testbed): the calibrator lists the
# devices into WORK/list, then calibrates from the touchscreen it finds by
# itself, without a window, for SCREEN, recording what it reads into
# WORK/recorded.evemu; its setting into WORK/device.out, its report into
# WORK/device.err.
work=$1
calibrator=$2
screen=$3
"$calibrator" --list-devices >"$work/list" 2>"$work/list.err" || echo "--list-devices: exit status $?"
"$calibrator" --no-window --screen "$screen" --force --record "$work/recorded.evemu" >"$work/device.out" \
    2>"$work/device.err" </dev/null &
calibration=$!
# The play starts once the calibrator waits in poll() for the device's
# events, having found and opened it: a reader that is not reading would
# see the terminal behind the emulated node fill up and split its events.
. "$(dirname "$0")/../testbed/reader_play.sh"
play_when "$calibration" /dev/input/event0 in_poll "$calibration"
# A calibration that misses a tap waits for it for ever.
ends_within 30 "$calibration" "the calibration from the device" || echo "calibrating from the device: exit status $?"
