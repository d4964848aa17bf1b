#!/bin/sh
# WORK MODE PROGRAM WIDTH HEIGHT TOUCHES DEVICE: inside a testbed of one
# touchscreen, /dev/input/event0, named DEVICE, whose script plays its taps
# and then its recording once (tests/testbed), TOUCHES touches in all, on a
# screen of WIDTH x HEIGHT. MODE:
#   x-placement       PROGRAM (xi2_touches) reads where the X server puts
#                     each touch, as an XI2 client on the root window, under
#                     an X server of its own (xorg_server.sh)
#   libinput-placement  PROGRAM (libinput_touches) reads where libinput's
#                     path backend puts each touch
# both into WORK/placed, "X Y" a touch;
#   window-check      PROGRAM (the calibrator) checks with --check in its
#                     window under such an X server
#   console-check     ... with --check --no-window on the device, through
#                     libinput
# both with the report in WORK/check.err and the status in WORK/status.
# Under the X server, WORK/xinput.setting, where there is one, runs once the
# server has added the touchscreen. The play starts once the reader waits
# for touches.
work=$1
mode=$2
program=$3
width=$4
height=$5
touches=$6
device=$7
here=$(dirname "$0")
node=/dev/input/event0

. "$here/../testbed/reader_play.sh"

# x_server: an X server of its own, the touchscreen added and set up.
x_server() {
    . "$here/xorg_server.sh"
    rm -rf "$work/xorg"
    xorg_start "$work/xorg" "$width" "$height" && xorg_device "$device" || exit 1
    if [ -f "$work/xinput.setting" ]; then
        sh "$work/xinput.setting" || { echo "the xinput command fails: $(cat "$work/xinput.setting")"; exit 1; }
    fi
}

# drawn: whether the check's first cross shows where the root window shows
# it (cross_look, beside the calibrator).
drawn() {
    "$(dirname "$program")/cross_look" $((width / 8)) $((height / 8)) 40 2>/dev/null | grep -qx centre=1
}

case $mode in
x-placement)
    x_server
    "$program" "$node" "$touches" "$work/placed" >"$work/root"
    ;;
libinput-placement)
    "$program" "$node" "$width" "$height" "$touches" >"$work/placed"
    ;;
window-check)
    x_server
    # SDL draws without GL, which the dummy driver lacks.
    SDL_RENDER_DRIVER=software "$program" --check >"$work/check.out" 2>"$work/check.err" </dev/null &
    check=$!
    play_when "$check" "$node" drawn
    ends_within 30 "$check" "the check"
    echo "$?" >"$work/status"
    ;;
console-check)
    "$program" --check --no-window --screen "$width,$height" --device "$node" >"$work/check.out" \
        2>"$work/check.err" </dev/null &
    check=$!
    play_when "$check" "$node" in_poll "$check"
    ends_within 30 "$check" "the check"
    echo "$?" >"$work/status"
    ;;
esac
