#!/bin/sh
# CALIBRATOR TESTBED SHIM RECORDINGS NAME: the calibrator on the emulated
# touchscreen of recording NAME (TESTBED is touchscreen-testbed, SHIM its
# fstat shim): --list-devices lists it with its path, name and axes; without
# --device the calibrator finds it, opens it through libevdev, grabs it and
# takes the taps that --replay of the recording takes, with the same setting
# and report; what --record wrote meanwhile calibrates the same.
calibrator=$1
testbed_tool=$2
shim=$3
recordings=$4
name=$5
here=$(dirname "$0")
. "$here/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screen=$(awk '$1 == "screen" { print $2 "," $3 }' "$recordings/$name.expect")

# calibrate FILE NAME: a calibration of the recording FILE into
# $work/NAME.out and $work/NAME.err; with --force, as the device session's,
# so that a panel beyond the tolerance gives its setting to compare too.
calibrate() {
    "$calibrator" --replay "$1" --no-window --screen "$screen" --force >"$work/$2.out" 2>"$work/$2.err" </dev/null ||
        fail "$2: exit status $?: $(cat "$work/$2.err")"
}
calibrate "$recordings/$name.evemu" replayed

mkdir "$work/testbed"
"$testbed_tool" "$recordings/$name.evemu" 0 "$work/testbed" || fail "no testbed of $name"
# umockdev tells which ioctls it answers.
UMOCKDEV_DEBUG=ioctl-tree "$here/../testbed/in_testbed.sh" "$work/testbed" "$shim" \
    "$here/device_session.sh" "$work" "$calibrator" "$screen" >"$work/session" 2>"$work/umockdev"
status=$?
if [ "$status" -eq 77 ]; then
    cat "$work/session"
    exit 77
fi
check "$name: the testbed runs" "$(holds "$status" -eq 0 -a ! -s "$work/session")" "$(cat "$work/session")"

axes=$(sed -n 's/^Device readings \(x [-0-9]*\.\.[-0-9]*, y [-0-9]*\.\.[-0-9]*\);.*/\1/p' "$work/replayed.err")
if grep -q '^A: 2f ' "$recordings/$name.evemu"; then protocol="multi-touch"; else protocol="single touch"; fi
device=$(sed -n 's/^N: //p' "$recordings/$name.evemu")
check "$name: --list-devices lists the touchscreen" \
    "$(holds "$(cat "$work/list")" = "/dev/input/event0  \"$device\"  $axes  $protocol")" "$(cat "$work/list")"
check "$name: the device gives the replay's setting" "$(holds -s "$work/device.out" -a \
    "$(cat "$work/device.out")" = "$(cat "$work/replayed.out")")" "$(cat "$work/device.out" "$work/device.err")"
check "$name: the device gives the replay's report, taps and refusals" \
    "$(holds "$(cat "$work/device.err")" = "$(cat "$work/replayed.err")")" \
    "$(diff "$work/replayed.err" "$work/device.err")"
# EVIOCGRAB, whose request is 0x40044590.
check "$name: the calibrator grabs the device" \
    "$(holds "$(grep -c '^ioctl_tree_execute ioctl 40044590$' "$work/umockdev")" -ge 1)"

# FILE: the description of an evemu recording: its N:, I:, P: and A: lines,
# and each event type's codes from its B: lines, without the zeros at their
# end, which evemu writes for every type the device has none of.
description() {
    awk '/^[NIPA]:/ { print }
         /^B:/ { for (field = 3; field <= NF; ++field) codes[$2] = codes[$2] " " $field }
         END {
             for (type in codes) {
                 bytes = codes[type]
                 sub(/( 00)+$/, "", bytes)
                 if (bytes != "")
                     print "B: " type bytes
             }
         }' "$1" | sort
}
description "$recordings/$name.evemu" >"$work/recording.description"
description "$work/recorded.evemu" >"$work/device.description"
if cmp -s "$work/recording.description" "$work/device.description"; then same=yes; else same=no; fi
check "$name: the device describes itself as the recording does, as the calibrator reads it" "$same" \
    "$(diff "$work/recording.description" "$work/device.description")"
calibrate "$work/recorded.evemu" recorded
head -1 "$work/recorded.evemu" | grep -qx '# EVEMU 1.3' || fail "--record: $(head -1 "$work/recorded.evemu")"
check "$name: what --record wrote gives the same setting" \
    "$(holds "$(cat "$work/recorded.out")" = "$(cat "$work/replayed.out")")" "$(cat "$work/recorded.out")"
check "$name: what --record wrote gives the same report" \
    "$(holds "$(cat "$work/recorded.err")" = "$(cat "$work/replayed.err")")" \
    "$(diff "$work/replayed.err" "$work/recorded.err")"
[ "$failures" -eq 0 ]
