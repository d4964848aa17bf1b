#!/bin/sh
# CROSS_LOOK CALIBRATOR RECORDING: the calibrator's window waits at the first
# cross of a replay with --output FILE, and is ended there by Esc (status
# 1) or by a SIGINT, SIGTERM or SIGHUP, which end it as they do by default
# (status 128 + the signal's number): each time FILE stays as it was, and
# no temporary file is left beside it. cross_window_screens.sh runs the
# window on a virtual display of its own.
set -u
look=$1
calibrator=$2
recording=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../support/checks.sh"
folder=$work/rules.d
mkdir "$folder"
file=$folder/99-touchscreen-calibration.rules
old='ENV{LIBINPUT_CALIBRATION_MATRIX}="1 0 0 0 1 0"'

for ending in "escape 1" "signal INT 130" "signal TERM 143" "signal HUP 129"; do
    echo "$old" >"$file"
    printf '128 96\n%s\n' "$ending" >"$work/frames"
    # A background job of a shell starts with SIGINT ignored; a user's
    # program does not.
    status=0
    "$here/cross_window_screens.sh" "$look" "$work/frames" env --default-signal=INT,TERM,HUP \
        "$calibrator" --replay "$recording" --output "$file" >"$work/screens" 2>&1 || status=$?
    check "$ending at the first cross: the window and the status as expected" "$(holds "$status" -eq 0)" \
        "$(grep -v '^ok:' "$work/screens")"
    check "  the file as it was, nothing else beside it" \
        "$(holds "$(cat "$file")" = "$old" -a "$(ls -A "$folder")" = "${file##*/}")" "$(ls -A "$folder")"
done
exit "$failures"
