#!/bin/sh
# BUILD RECORDINGS NAME: libinput applies the calibrator's udev rule for
# recording NAME: the rule in the testbed's own rules folder, from which
# udevadm test writes LIBINPUT_CALIBRATION_MATRIX into the device's udev
# database entry, and libinput's path backend reading the touches for the
# recording's screen.
. "$(dirname "$0")/landing.sh"
name=$1
screen=$(screen_of "$name")
prepare "$name" 0 libinput
cp "$work/$name.setting" "$testbed/rules.d/99-touchscreen-calibration.rules"
"$in_testbed" "$testbed" "$shim" "$build/libinput_touches" /dev/input/event0 "${screen%,*}" "${screen#*,}" \
    "$(touches "$name" touches)" >"$work/landed" 2>"$work/errors"
status=$?
skipped "$status" "$work/landed"
check "$name: libinput reads the touchscreen" "$(holds "$status" -eq 0)" "$(cat "$work/errors")"
matrix=$(sed -n 's/.*ENV{LIBINPUT_CALIBRATION_MATRIX}="\([^"]*\)".*/\1/p' "$work/$name.setting")
check "$name: udev gives the device the rule's LIBINPUT_CALIBRATION_MATRIX" \
    "$(holds -n "$matrix" -a "$(grep -cxF "LIBINPUT_CALIBRATION_MATRIX=$matrix" "$testbed/event0.udev")" -ge 1)" \
    "$(grep LIBINPUT "$testbed/event0.udev")"
expect_landing "$name" libinput "$work/landed" libinput "$screen" touches
finish
