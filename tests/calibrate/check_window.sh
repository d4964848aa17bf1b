#!/bin/sh
# CROSS_LOOK CALIBRATOR FRAMES: --check --targets 5 in the window, tapped by
# the clicks of FRAMES (check_window_frames.txt), which cross_window_screens.sh
# makes and checks frame by frame; then the report: each cross's tap landed
# where it was clicked, at its distance, the refused click named, and the
# verdict within the tolerance, exit status 0.
set -u
look=$1
calibrator=$2
frames=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../support/checks.sh"
"$here/cross_window_screens.sh" --errors "$work/report" "$look" "$frames" "$calibrator" --check --targets 5 \
    >"$work/screens" 2>&1
status=$?
grep -v '^ok:' "$work/screens"
check "the window shows each frame, the check ends with status 0" "$(holds "$status" -eq 0)"
awk '/^The distance in pixels/ { out = 1 } out && $2 ~ /,$/ && $4 ~ /,$/ { gsub(",", ""); print $1, $4, $5, $6 }' \
    "$work/report" >"$work/landed"
printf '%s\n' "LO 131 98 3.61" "RO 893 96 3.00" "RU 897 670 2.24" "LU 128 672 0.00" "centre 516 387 5.00" \
    >"$work/expected"
same=$(cmp -s "$work/landed" "$work/expected" && echo yes)
check "the report lands each tap where it was clicked" "$(holds -n "$same")" "$(diff "$work/expected" "$work/landed")"
check "the report names the click beside RU" \
    "$(holds -n "$(grep -F 'RU at 996, 672: it lands 100.00 px from the cross, more than 72.00 px' "$work/report")")" \
    "$(grep -A3 '^Refused' "$work/report")"
verdict='the stack as it is now leaves at most 5.00 px, within the tolerance of 7.68 px.'
check "the verdict" "$(holds "$(tail -n 1 "$work/report")" = "eckenrichter-calibrate: $verdict")" \
    "$(tail -n 1 "$work/report")"
check "the stack is the window's" \
    "$(holds -n "$(grep -F 'the stack as it is now: each touch where the window received it' "$work/report")")"
exit "$failures"
