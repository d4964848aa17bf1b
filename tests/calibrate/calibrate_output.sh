#!/bin/sh
# CALIBRATOR RECORDINGS: --output FILE replaces FILE only once the
# calibration has succeeded: then FILE holds the setting, keeps its mode
# (a new one gets 0644 whatever the umask) and nothing goes to standard
# output; every failure and refusal leaves FILE as it was and no temporary
# file. (Esc and signals in the window: calibrate_output_window.sh; a full
# disk: output_on_full_disk.sh.)
set -u
calibrator=$1
recordings=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"
folder=$work/rules.d
mkdir "$folder"
file=$folder/99-touchscreen-calibration.rules
old='ENV{LIBINPUT_CALIBRATION_MATRIX}="1 0 0 0 1 0"'
replay="--no-window --screen 1280,800 --replay"

# kept STATUS WHAT ARGUMENT...: the calibrator ends with STATUS and one line
# on standard error that holds WHAT, and leaves the file as it was.
kept() {
    expected=$1
    what=$2
    shift 2
    echo "$old" >"$file"
    status=0
    "$calibrator" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    check "$what: status $expected, one line" \
        "$(holds "$status" -eq "$expected" -a "$(wc -l <"$work/err")" -eq 1)" "status $status: $(cat "$work/err")"
    check "  the line says why" "$(holds -n "$(grep -F -- "$what" "$work/err")")" "$(cat "$work/err")"
    check "  the file as it was, nothing else beside it" \
        "$(holds "$(cat "$file")" = "$old" -a "$(ls -A "$folder")" = "${file##*/}")" "$(ls -A "$folder")"
    check "  nothing on standard output" "$(holds ! -s "$work/out")"
}

r=$recordings
kept 2 '--targets "7": wants 5 or 9' $replay "$r/affine.evemu" --targets 7 --output "$file"
kept 2 '--output "": wants the file' $replay "$r/affine.evemu" --output ""
kept 2 "the recording $r/bad-too-few.evemu ends after 3 of 9 crosses" $replay "$r/bad-too-few.evemu" \
    --output "$file"
kept 2 'the corner taps cannot calibrate' $replay "$r/bad-one-line.evemu" --output "$file"
kept 2 "cannot read the recording $r/missing.evemu" $replay "$r/missing.evemu" --output "$file"
kept 2 "cannot write $folder: not a regular file" $replay "$r/affine.evemu" --output "$folder"
kept 2 "cannot write $folder/missing/x.rules: No such file or directory" $replay "$r/affine.evemu" \
    --output "$folder/missing/x.rules"

# Success: the setting in the file, the report on standard error.
echo "$old" >"$file"
chmod 640 "$file"
"$calibrator" $replay "$r/affine.evemu" >"$work/stdout" 2>/dev/null
status=0
"$calibrator" $replay "$r/affine.evemu" --output "$file" >"$work/out" 2>"$work/err" </dev/null || status=$?
check "success: status 0" "$(holds "$status" -eq 0)" "status $status: $(cat "$work/err")"
check "  the file holds the setting" "$(holds -n "$(cmp -s "$file" "$work/stdout" && echo same)")" "$(cat "$file")"
check "  its mode kept" "$(holds "$(stat -c %a "$file")" = 640)" "mode $(stat -c %a "$file")"
check "  no other file" "$(holds "$(ls -A "$folder")" = "${file##*/}")" "$(ls -A "$folder")"
check "  nothing on standard output" "$(holds ! -s "$work/out")"
check "  the report on standard error" "$(holds -n "$(grep -F 'RMS at the measuring crosses' "$work/err")")"
rm "$file"
(umask 077 && "$calibrator" $replay "$r/affine.evemu" --output "$file" 2>/dev/null)
check "a new file gets 0644 under umask 077" "$(holds "$(stat -c %a "$file")" = 644)" "mode $(stat -c %a "$file")"
exit "$failures"
