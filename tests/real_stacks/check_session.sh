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
# The play starts once the reader waits for touches.
work=$1
mode=$2
program=$3
width=$4
height=$5
touches=$6
device=$7
here=$(dirname "$0")
node=/dev/input/event0

# waiting PID: whether the calibrator PID waits for touches: the first
# cross drawn where the root window shows it (cross_look, beside the
# calibrator), or on the console in poll() for the device.
waiting() {
    if [ "$mode" = window-check ]; then
        "$(dirname "$program")/cross_look" $((width / 8)) $((height / 8)) 40 2>/dev/null | grep -qx centre=1
    else
        grep -q poll "/proc/$1/wchan" 2>/dev/null
    fi
}

# check PID: once the calibrator PID waits for touches, starts the play;
# then waits 30 s at most for the check to end, and keeps its status.
check() {
    tries=0
    until waiting "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1000 ] || ! kill -0 "$1" 2>/dev/null; then
            echo "the calibrator never waits for touches"
            break
        fi
        sleep 0.01
    done
    echo >"$node"
    tries=0
    while kill -0 "$1" 2>/dev/null && [ "$tries" -lt 3000 ]; do
        tries=$((tries + 1))
        sleep 0.01
    done
    if kill "$1" 2>/dev/null; then
        echo "the check never ends"
    fi
    wait "$1"
    echo "$?" >"$work/status"
}

case $mode in
x-placement)
    . "$here/xorg_server.sh"
    rm -rf "$work/xorg"
    xorg_start "$work/xorg" "$width" "$height" && xorg_device "$device" || exit 1
    "$program" "$node" "$touches" "$work/placed" >"$work/root"
    ;;
libinput-placement)
    "$program" "$node" "$width" "$height" "$touches" >"$work/placed"
    ;;
window-check)
    . "$here/xorg_server.sh"
    rm -rf "$work/xorg"
    xorg_start "$work/xorg" "$width" "$height" && xorg_device "$device" || exit 1
    # SDL draws without GL, which the dummy driver lacks.
    SDL_RENDER_DRIVER=software "$program" --check >"$work/check.out" 2>"$work/check.err" </dev/null &
    check $!
    ;;
console-check)
    "$program" --check --no-window --screen "$width,$height" --device "$node" >"$work/check.out" \
        2>"$work/check.err" </dev/null &
    check $!
    ;;
esac
