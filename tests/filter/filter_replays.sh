#!/bin/sh
# CALIBRATOR FILTER TABLE EVEMU_EVENTS FILTER_CHECK RECORDINGS: each
# recording of scripts/touch-recordings.py, read through libevemu, through
# the filter with the options of the udevmon job that the calibrator writes
# for it, and with another method and rounding: every event but the
# positions unchanged, every touch corrected as eckenrichter-table's table
# says at its raw reading (filter_check). The output, written as an evemu
# recording of the device, reads back the same.
calibrator=$1 filter=$2 table=$3 evemu_events=$4 filter_check=$5 recordings=$6
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/job_options.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# RECORDING NAME EXTRA...: the filter's and the table's options from the
# calibration of RECORDING, each followed by EXTRA, which overrides them.
# --force: the bowed panel lies beyond every tolerance, and the filter must
# still give the table's results there.
calibrated() {
    "$calibrator" --replay "$recording" --no-window --screen 1280,800 --force "$@"
}
run() {
    recording=$recordings/$1.evemu name=$2
    shift 2
    job=$(calibrated --format udevmon 2>"$work/err")
    command=$(calibrated --format table 2>"$work/err")
    options=$(printf '%s\n' "$job" | job_options)
    table_options=${command#eckenrichter-table }
    if [ -z "$options" ] || [ "$table_options" = "$command" ]; then
        fail "$name: no filter options in the job or no table command ($(cat "$work/err"))"
        return
    fi
    "$evemu_events" binary "$recording" >"$work/in" &&
        "$filter" $options "$@" <"$work/in" >"$work/out" &&
        "$filter_check" points "$work/in" $options "$@" >"$work/points" &&
        "$table" $table_options "$@" $(cat "$work/points") >"$work/table.csv" &&
        "$filter_check" compare "$work/in" "$work/out" "$work/table.csv" $options "$@" >"$work/counts"
    check "$name: $(cat "$work/counts")" "$(holds $? -eq 0)"
    "$evemu_events" recording "$recording" <"$work/out" >"$work/out.evemu" &&
        "$evemu_events" binary "$work/out.evemu" | cmp -s - "$work/out"
    check "$name: the output as a recording reads back the same" "$(holds $? -eq 0)"
}

run affine "affine, single touch, perspective"
run affine "affine, truncated" --rounding truncate
run perspective "perspective, protocol B, perspective"
run perspective "perspective, barycentric, truncated" --method barycentric --rounding truncate
run bowed "bowed, readings shifted by 2"
run bowed "bowed, bilinear" --method bilinear --source-corners 0,0,24999,0,24999,24999,0,24999

[ "$failures" -eq 0 ]
