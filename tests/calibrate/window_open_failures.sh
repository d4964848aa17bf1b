#!/bin/sh
# PROGRAM: a program that opens the calibrator's window (window_demo) gets no
# window, and says why in one line, for a monitor that does not exist and
# where there is no display at all.
set -u
program=$1
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$scripts/xvfb.sh"
work=$(mktemp -d)
trap 'kill "${XVFB_PID:-}" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT PIPE TERM
xvfb_start 800x600x24 || exit 1

failures=0
# refused CASE LINE [VARIABLE=VALUE...] PROGRAM [ARGUMENT...]: the command,
# as env runs it, ends with status 2 and LINE as its only output. Wayland's
# client library stays quiet with a runtime folder that holds no compositor.
refused() {
    what=$1
    line=$2
    shift 2
    env XDG_RUNTIME_DIR="$work" "$@" >"$work/output" 2>&1 </dev/null
    status=$?
    if [ "$status" -eq 2 ] && [ "$(cat "$work/output")" = "$line" ]; then
        echo "ok: $what"
    else
        echo "FAILED: $what: status $status, output:"
        cat "$work/output"
        failures=$((failures + 1))
    fi
}

export DISPLAY="$XVFB_DISPLAY"
refused "display 1 of one" "There is no display 1: there is 1 display, number 0" "$program" --display 1
refused "display -1" "There is no display -1: there is 1 display, number 0" "$program" --display -1
unset DISPLAY WAYLAND_DISPLAY
refused "no display at all: SDL's offscreen driver is not taken" \
    "SDL finds no display to open (no X11, Wayland or KMS/DRM), only its offscreen driver, which shows nothing" \
    "$program"
refused "no X display where only x11 is allowed" "SDL cannot open a display: x11 not available" \
    SDL_VIDEODRIVER=x11 "$program"
[ "$failures" -eq 0 ]
