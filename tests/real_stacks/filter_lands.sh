#!/bin/sh
# BUILD RECORDINGS NAME: the calibrator's udevmon job for recording NAME
# applied, but for uinput, which cannot run here: the play of the emulated
# touchscreen (each tap alone, then the whole recording) through
# eckenrichter-filter with the job's options, written as a recording of a
# device with the panel's capabilities, as uinput -d makes it; that played
# into an emulated device, read by libinput with no calibration matrix.
# Each touch lands on the correction's pixel, eckenrichter-table's result at
# the raw reading where it begins; each tap at the distance from its cross
# that the report's column of the job's method gives.
. "$(dirname "$0")/landing.sh"
. "$here/../filter/job_options.sh"
name=$1
screen=$(screen_of "$name")
prepare "$name" 0 udevmon
options=$(job_options <"$work/$name.setting")
[ -n "$options" ] || fail "$name: no filter options in the job: $(cat "$work/$name.setting")"
table_options=$("$calibrator" --replay "$recordings/$name.evemu" --no-window --screen "$screen" --format table --force \
    2>/dev/null)
table_options=${table_options#eckenrichter-table }
cp "$testbed/event0.events" "$work/play"

# shellcheck disable=SC2086
"$build/eckenrichter-filter" $options <"$work/play" >"$work/filtered" &&
    "$build/evemu_events" recording "$recordings/$name.evemu" <"$work/filtered" >"$work/filtered.evemu" &&
    "$build/touchscreen-testbed" "$work/filtered.evemu" 0 "$testbed" || fail "$name: no filtered play"
check "$name: the filtered play holds the play's touches" \
    "$(holds "$(touches "$name" touches)" -eq "$(awk '$1 == "touches" { print $2 }' "$testbed/event0.touches")")"
"$in_testbed" "$testbed" "$shim" "$build/libinput_touches" /dev/input/event0 "${screen%,*}" "${screen#*,}" \
    "$(touches "$name" touches)" >"$work/landed" 2>"$work/errors"
status=$?
skipped "$status" "$work/landed"
check "$name: libinput reads the filtered touchscreen" "$(holds "$status" -eq 0)" "$(cat "$work/errors")"
check "$name: udev gives the device no calibration matrix" \
    "$(holds "$(grep -c LIBINPUT_CALIBRATION_MATRIX "$testbed/event0.udev")" -eq 0)"

# shellcheck disable=SC2046,SC2086
"$build/eckenrichter-table" $table_options $("$build/filter_check" starts "$work/play" $options) |
    awk -F , '{ print $3, $4 }' >"$work/corrected"
differences=$(paste -d ' ' "$work/corrected" "$work/landed" |
    awk '$1 != $3 || $2 != $4 { printf "; touch %d lands at %s %s, the correction gives %s %s", NR, $3, $4, $1, $2 }')
corrected=$(wc -l <"$work/corrected") landed=$(wc -l <"$work/landed")
check "$name: libinput puts each of the $corrected touches on the correction's pixel" \
    "$(holds "$corrected" -gt 0 -a -z "$differences" -a "$landed" -eq "$corrected")" "${differences#; }; $landed landed"
landed_taps "$name" "$work/landed"
method=$(printf '%s\n' "$options" | sed -n 's/.*--method \([a-z]*\).*/\1/p')
expect_column "$name" libinput "$method"
finish
