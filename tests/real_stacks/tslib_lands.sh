#!/bin/sh
# BUILD RECORDINGS NAME: tslib applies the calibrator's pointercal for
# recording NAME: ts.conf's module_raw input and module linear, which reads
# the file TSLIB_CALIBFILE names, on a framebuffer of the recording's
# screen. tslib follows the single-touch axes: a second finger is no touch
# of its own.
. "$(dirname "$0")/landing.sh"
name=$1
screen=$(screen_of "$name")
prepare "$name" 0 pointercal
printf 'module_raw input\nmodule linear\n' >"$work/ts.conf"
TSLIB_CONFFILE=$work/ts.conf TSLIB_CALIBFILE=$work/$name.setting \
    "$in_testbed" "$testbed" "$shim" "$build/tslib_touches" /dev/input/event0 "${screen%,*}" "${screen#*,}" \
    "$(touches "$name" first-slot-touches)" >"$work/landed" 2>"$work/errors"
status=$?
skipped "$status" "$work/landed"
check "$name: tslib reads the touchscreen" "$(holds "$status" -eq 0)" "$(cat "$work/errors")"
expect_landing "$name" tslib "$work/landed" pointercal "$screen" first-slot-touches
finish
