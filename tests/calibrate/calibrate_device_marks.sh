#!/bin/sh
# CALIBRATOR TESTBED SHIM RECORDINGS FIXTURES: what the calibrator takes for
# a touchscreen among emulated devices (TESTBED is touchscreen-testbed, SHIM
# its fstat shim; FIXTURES holds touchpad.evemu and pen_display.evemu):
# what udev marks ID_INPUT_TOUCHSCREEN, and a device that sets
# INPUT_PROP_DIRECT only where udev holds no entry for it. A device's entry
# is taken away after udevadm test wrote it, as where udev has not yet (or
# never) taken the device.
calibrator=$1
testbed_tool=$2
shim=$3
recordings=$4
fixtures=$5
here=$(dirname "$0")
. "$here/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# testbed NAME DEVICE[-] ...: the testbed $work/NAME, each DEVICE (a
# recording, or a fixture) as /dev/input/eventN in the order given, N from
# 0; "-" after a device takes its udev entry away. Sets $entryless to the
# entries to take away.
testbed() {
    folder=$work/$1
    shift
    mkdir "$folder"
    number=0 entryless=
    for device in "$@"; do
        case $device in
        *-) entryless="$entryless /run/udev/data/c13:$((64 + number))" device=${device%-} ;;
        esac
        if [ -e "$fixtures/$device.evemu" ]; then file=$fixtures/$device.evemu; else file=$recordings/$device.evemu; fi
        "$testbed_tool" "$file" "$number" "$folder" || fail "no testbed of $device"
        number=$((number + 1))
    done
}

# list NAME COMMAND...: COMMAND in the testbed NAME, once the entries are
# taken away; its standard output into $work/NAME.out, its standard error
# into $work/NAME.err, its status into $work/NAME.out.status. A calibration
# that takes a device for a touchscreen waits for its taps for ever: after
# 20 s it is ended (status 124).
list() {
    name=$1
    shift
    # shellcheck disable=SC2016
    "$here/../testbed/in_testbed.sh" "$work/$name" "$shim" sh -c \
        'entryless=$1 out=$2 err=$3; shift 3; rm $entryless && timeout 20 "$@" >"$out" 2>"$err"; echo $? >"$out.status"' \
        marks "$entryless" "$work/$name.out" "$work/$name.err" "$@" >"$work/$name.session" 2>&1
    status=$?
    if [ "$status" -eq 77 ]; then
        cat "$work/$name.session"
        exit 77
    fi
    check "$name: the testbed runs" "$(holds "$status" -eq 0 -a -s "$work/$name.out.status")" \
        "$(cat "$work/$name.session")"
}

# marked NAME N PROPERTY: udev gave /dev/input/eventN of testbed NAME the
# property (udevadm test's output, written by list), so that the case
# tests what it says.
marked() {
    check "$1: udev marks event$2 $3" "$(holds "$(grep -cx "$3=1" "$work/$1/event$2.udev")" -ge 1)"
}

# Found: the resistive panel, which sets no INPUT_PROP_DIRECT, by udev's
# mark; the affine one without an entry, by its INPUT_PROP_DIRECT. Not
# found: the resistive panel without an entry, a touchpad with an entry or
# without, a pen display (INPUT_PROP_DIRECT) that udev marks a tablet.
testbed some resistive affine- resistive- touchpad touchpad- pen_display
list some "$calibrator" --list-devices
marked some 0 ID_INPUT_TOUCHSCREEN
marked some 3 ID_INPUT_TOUCHPAD
marked some 5 ID_INPUT_TABLET
expected=$(printf '/dev/input/event0  "Eckenrichter resistive panel"  x -2048..2047, y -1536..1535  single touch\n')
expected="$expected
/dev/input/event1  \"Eckenrichter affine panel\"  x 0..4095, y 0..4095  single touch"
check "--list-devices lists the resistive panel udev marks and the affine one without an entry" \
    "$(holds "$(cat "$work/some.out.status")" -eq 0 -a "$(cat "$work/some.out")" = "$expected")" \
    "status $(cat "$work/some.out.status"): $(cat "$work/some.out" "$work/some.err")"

# None of them a touchscreen: one line that names --device, and exit 2,
# for the list and for a calibration that looks for the touchscreen.
testbed none resistive- touchpad touchpad- pen_display
for command in --list-devices "--no-window --screen 1280,800"; do
    # shellcheck disable=SC2086
    list none "$calibrator" $command
    check "$command without a touchscreen: nothing on standard output, one line naming --device, exit 2" \
        "$(holds "$(cat "$work/none.out.status")" -eq 2 -a ! -s "$work/none.out" -a \
            "$(wc -l <"$work/none.err")" -eq 1 -a "$(grep -c -- '--device PATH' "$work/none.err")" -eq 1)" \
        "status $(cat "$work/none.out.status"): $(cat "$work/none.out" "$work/none.err")"
done
[ "$failures" -eq 0 ]
