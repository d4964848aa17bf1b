#!/bin/sh
# CALIBRATOR TABLE_TOOL RECORDINGS: the program on the recordings of
# scripts/touch-recordings.py, without a window. Its report names the raw
# tap the script expects at each cross and every refusal; the distances it
# gives are 0 at the corners through the correction and within a pixel
# where a model holds the panel's map, with each measuring tap fitted and
# left out; it writes the setting only within the tolerance, or with
# --force, and ends with the verdict; the settings it writes are for the
# device and reproduce the correction; --record writes what replays the
# same. --check applies each setting written to the recording's taps as the
# report said its stack would.
calibrator=$1
table=$2
recordings=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"

# STATUS NAME OPTIONS...: runs the calibrator on recording NAME, which must
# exit with STATUS, into $work/NAME.out and $work/NAME.err; the report's
# cross lines into $work/NAME.crosses as "name x y u v libinput xserver
# barycentric perspective tslib", those with each measuring tap left out
# into $work/NAME.left as "name x y u v libinput xserver tslib".
run() {
    expected=$1
    name=$2
    shift 2
    status=0
    "$calibrator" --replay "$recordings/$name.evemu" --no-window --screen 1280,800 "$@" \
        >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "$name $*: exit status $status, not $expected"
        sed 's/^/  | /' "$work/$name.err"
    fi
    awk -v crosses="$work/$name.crosses" -v left="$work/$name.left" \
        '/^The distance in pixels/ { out = crosses } /^The same with each measuring tap left out/ { out = left }
         out && $2 ~ /,$/ && $4 ~ /,$/ { gsub(",", ""); print >out }' "$work/$name.err"
    touch "$work/$name.crosses" "$work/$name.left"
}

calibrate() {
    run 0 "$@"
}

# The taps and refusals the script expects, in the report.
expect_taps() {
    name=$1
    grep '^tap ' "$recordings/$name.expect" | awk '{ print $2, $3, $4 }' >"$work/expected-taps"
    awk '{ print $1, $4, $5 }' "$work/$name.crosses" >"$work/reported-taps"
    cmp -s "$work/expected-taps" "$work/reported-taps" || fail "$name: the raw taps differ from the script's" \
        "$(diff "$work/expected-taps" "$work/reported-taps")"
    grep '^refusal ' "$recordings/$name.expect" | awk '{ print $2 }' >"$work/expected-refusals"
    sed -n '/^Refused taps/,/^eckenrichter-calibrate: /p' "$work/$name.err" | awk 'NR > 1 && !/^eckenrichter/ { print $1 }' \
        >"$work/reported-refusals"
    cmp -s "$work/expected-refusals" "$work/reported-refusals" || fail "$name: the refusals differ:" \
        "$(cat "$work/reported-refusals")"
}

# TABLE COLUMN LIMIT CROSSES: in $work/TABLE (NAME.crosses: 6 libinput, 7
# X server, 8 barycentric, 9 perspective, 10 tslib; NAME.left: 6 libinput, 7
# X server, 8 tslib) the distance is at most LIMIT at each of the crosses
# named, every one of which has a line with a figure.
within() {
    awk -v column="$2" -v limit="$3" -v crosses=" $4 " \
        'index(crosses, " " $1 " ") { found++; if ($column == "-" || $column > limit) { print $1, $column; bad = 1 } }
         END { if (found != split(crosses, named, " ")) { print "only", found + 0, "of the crosses"; bad = 1 } exit bad }' \
        "$work/$1" >"$work/beyond" || fail "$1: column $2 beyond $3 px at $(cat "$work/beyond")"
}

# NAME TEXT: the report's last line, the verdict, holds TEXT.
verdict() {
    tail -n 1 "$work/$1.err" | grep -qF -- "$2" || fail "$1: the verdict is not \"$2\": $(tail -n 1 "$work/$1.err")"
}

corners="LO RO RU LU"
measuring="centre top right bottom left"
all="$corners $measuring"

calibrate affine
expect_taps affine
within affine.crosses 8 0 "$corners"
within affine.crosses 9 0 "$corners"
within affine.crosses 6 1 "$all"
within affine.crosses 10 1 "$all"
within affine.left 6 1 "$measuring"
within affine.left 8 1 "$measuring"
rule='^ACTION=="add|change", KERNEL=="event\[0-9\]\*", ATTRS{name}=="Eckenrichter affine panel", '
grep -q "$rule"'ENV{LIBINPUT_CALIBRATION_MATRIX}="' "$work/affine.out" ||
    fail "affine: no udev rule for the device: $(cat "$work/affine.out")"
[ "$(wc -l <"$work/affine.out")" -eq 1 ] || fail "affine: more than the rule on standard output"
verdict affine "libinput's setting leaves at most 1.00 px, within the tolerance of 8.00 px."
grep -q "^  libinput .*fitted to all 9 taps$" "$work/affine.err" || fail "affine: libinput's taps are not named"
grep -q "^  perspective .*made of the 4 corner taps$" "$work/affine.err" ||
    fail "affine: the correction's taps are not named"

# Seen at an angle: libinput's affine setting leaves up to 10 px between
# the taps, more than 1 % of 800; the X server's holds the panel.
run 3 perspective
expect_taps perspective
within perspective.crosses 7 1 "$all"
within perspective.crosses 9 1 "$all"
within perspective.left 7 1 "$measuring"
within perspective.left 6 10 "$measuring"
[ -s "$work/perspective.out" ] && fail "perspective: a setting written beyond the tolerance"
verdict perspective "libinput's setting leaves 10.00 px, more than the tolerance of 8.00 px, and is not written \
(--force writes it); the X server's setting (--format xinput), the correction on the device (--format setup) or the \
input filter (--format udevmon) would meet it."
grep -q 'centre at raw [0-9]*, [0-9]*: a second finger touched' "$work/perspective.err" ||
    fail "perspective: the second finger's refusal is not reported"
calibrate perspective --force
grep -q "ENV{LIBINPUT_CALIBRATION_MATRIX}=" "$work/perspective.out" || fail "--force: no rule written"
verdict perspective "and is written as --force asks; the X server's setting"
calibrate perspective --tolerance 10
verdict perspective "libinput's setting leaves at most 10.00 px, within the tolerance of 10.00 px."
calibrate perspective --format xinput
verdict perspective "the X server's setting leaves at most 0.00 px, within the tolerance of 8.00 px."
run 3 perspective --format setup --method barycentric
verdict perspective "the correction on the device by the barycentric method leaves 13.04 px, more than the \
tolerance of 8.00 px, and is not written (--force writes it); the X server's setting (--format xinput), the \
correction on the device by the perspective method (--format setup --method perspective) or the input filter by the \
perspective method (--format udevmon --method perspective) would meet it."

# Bowed, and the repeated misclick taken: no form holds it.
run 3 bowed
expect_taps bowed
within bowed.crosses 9 0 "$corners"
awk '$1 == "centre" && $9 < 10 { exit 1 }' "$work/bowed.crosses" ||
    fail "bowed: the panel's bow does not show at the centre"
grep -q 'right at raw 21303, 9045: it lands 97.92 px from the cross through the corners. map, more than 75.00 px' \
    "$work/bowed.err" || fail "bowed: the misclick's refusal is not reported"
verdict bowed "neither the X server's setting, the correction on the device nor the input filter would meet it: the \
panel is not linear."
# Left out, the misclick lands as far off as through the corners' map.
awk '$1 == "right" && ($6 < 90 || $7 < 90) { exit 1 }' "$work/bowed.left" ||
    fail "bowed: the misclick left out lands near its cross"
calibrate bowed --tolerance 100
verdict bowed "within the tolerance of 100.00 px."

# Readings below 0, y falling down the screen, and no INPUT_PROP_DIRECT; and a
# panel mounted a quarter turn round. The affine settings, fitted to taps
# with their noise, land within a pixel on each axis.
for name in resistive rotated; do
    calibrate $name
    expect_taps $name
    within $name.crosses 8 0 "$corners"
    within $name.crosses 9 0 "$corners"
    within $name.crosses 6 1.42 "$all"
    within $name.crosses 7 1 "$all"
    within $name.crosses 10 1.42 "$all"
done
grep -q 'RU at raw 3582, 432: the finger moved' "$work/resistive.err" ||
    fail "resistive: the drag's refusal is not reported"
grep -q 'right at raw 1973, 796: a second finger touched' "$work/rotated.err" ||
    fail "rotated: the second finger's refusal is not reported"

# Five crosses end at the centre.
calibrate affine --targets 5
[ "$(awk '{ printf "%s ", $1 }' "$work/affine.crosses")" = "LO RO RU LU centre " ] ||
    fail "--targets 5: crosses $(awk '{ printf "%s ", $1 }' "$work/affine.crosses")"
grep -q "^  X server .*fitted to all 5 taps$" "$work/affine.err" || fail "--targets 5: the fit's taps are not named"
within affine.left 7 1 "centre"

# The table tool's command line carries the corner taps onto the crosses.
calibrate bowed --format table --force
command=$(cat "$work/bowed.out")
case $command in
eckenrichter-table\ --raw-size\ 25000\ --method\ perspective\ *) ;;
*) fail "--format table wrote: $command" ;;
esac
points=$(awk -v corners=" $corners " 'index(corners, " " $1 " ") { printf " --point %d,%d", $4, $5 }' \
    "$work/bowed.crosses")
# shellcheck disable=SC2086
"$table" ${command#eckenrichter-table } $points >"$work/table" || fail "the table tool refuses: $command"
awk -F, '{ print $3, $4 }' "$work/table" >"$work/landed"
printf '160 100\n1120 100\n1120 700\n160 700\n' >"$work/crosses"
cmp -s "$work/landed" "$work/crosses" || fail "--format table: the corner taps land at $(cat "$work/landed")"

# The firmware's setup says how to make raw readings of the device's.
calibrate bowed --format setup --method barycentric --force
grep -q 'u = x >> 2 and v = y >> 2' "$work/bowed.out" || fail "--format setup: no shift: $(cat "$work/bowed.out")"
grep -q 'ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_NEAREST, 25000,' "$work/bowed.out" ||
    fail "--format setup: $(cat "$work/bowed.out")"
calibrate perspective --format setup
grep -q 'u = (x - 100) and v = (y - 50)' "$work/perspective.out" ||
    fail "--format setup: no minimum: $(cat "$work/perspective.out")"
verdict perspective "the correction on the device by the perspective method leaves at most 1.00 px"

calibrate resistive --format setup
grep -q 'u = (x + 2048) and v = (y + 1536)' "$work/resistive.out" ||
    fail "--format setup: no negative minimum: $(cat "$work/resistive.out")"

calibrate perspective --format pointercal --tolerance 12
awk 'NF != 9 || $7 != 65536 || $8 != 1280 || $9 != 800 { exit 1 }' "$work/perspective.out" ||
    fail "--format pointercal: $(cat "$work/perspective.out")"
verdict perspective "tslib's pointercal leaves at most 10.00 px"
calibrate perspective --format xinput --device-name "Panel's name"
grep -q "^xinput set-prop 'pointer:Panel'\\\\''s name' 'Coordinate Transformation Matrix' " "$work/perspective.out" ||
    fail "--format xinput --device-name: $(cat "$work/perspective.out")"

# The xorg.conf.d section: the device's name, and the xinput command's
# matrix, placed in a desktop as the command is.
calibrate rotated --format xinput --screen 1280,800,1920,140 --desktop 3200,1080
sed -n "s/^xinput set-prop 'pointer:Eckenrichter rotated panel' 'Coordinate Transformation Matrix' //p" \
    "$work/rotated.out" >"$work/xinput-numbers"
calibrate rotated --format xorg --screen 1280,800,1920,140 --desktop 3200,1080
grep -qx '    MatchProduct "Eckenrichter rotated panel"' "$work/rotated.out" ||
    fail "--format xorg: no MatchProduct for the device: $(cat "$work/rotated.out")"
sed -n 's/^    Option "TransformationMatrix" "\(.*\)"$/\1/p' "$work/rotated.out" >"$work/xorg-numbers"
[ -s "$work/xinput-numbers" ] && cmp -s "$work/xinput-numbers" "$work/xorg-numbers" ||
    fail "--format xorg: the matrix $(cat "$work/xorg-numbers")" \
        "is not the xinput command's $(cat "$work/xinput-numbers")"

# What --record writes replays the same, report and setting.
calibrate perspective --format xinput --record "$work/recorded.evemu"
cp "$work/perspective.out" "$work/first.out"
sed 's/"Eckenrichter perspective panel"//' "$work/perspective.err" >"$work/first.err"
"$calibrator" --replay "$work/recorded.evemu" --no-window --screen 1280,800 --format xinput \
    >"$work/again.out" 2>"$work/again.err"
head -1 "$work/recorded.evemu" | grep -qx '# EVEMU 1.3' || fail "--record: $(head -1 "$work/recorded.evemu")"
cmp -s "$work/first.out" "$work/again.out" || fail "--record: the replay's setting differs"
sed 's/"Eckenrichter perspective panel"//' "$work/again.err" | cmp -s - "$work/first.err" ||
    fail "--record: the replay's report differs"

# check STATUS NAME SETTING...: --check of recording NAME with each SETTING
# file of $work, which must exit with STATUS and write nothing on standard
# output; the report's cross lines into $work/NAME.checked as "name x y u v
# landed_x landed_y distance".
check_with() {
    expected=$1
    name=$2
    shift 2
    settings=""
    for setting in "$@"; do settings="$settings --setting $work/$setting"; done
    status=0
    # shellcheck disable=SC2086
    "$calibrator" --check --replay "$recordings/$name.evemu" --no-window --screen 1280,800 $settings \
        >"$work/$name.check.out" 2>"$work/$name.check.err" </dev/null || status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "--check $name $*: exit status $status, not $expected"
        sed 's/^/  | /' "$work/$name.check.err"
    fi
    [ -s "$work/$name.check.out" ] && fail "--check $name $*: something on standard output"
    awk '/^The distance in pixels/ { out = 1 } out && $2 ~ /,$/ && $4 ~ /,$/ { gsub(",", ""); print }' \
        "$work/$name.check.err" >"$work/$name.checked"
}

# NAME COLUMN: the check's distances are the calibration's in COLUMN of
# $work/NAME.crosses, each tap's.
checked_as_reported() {
    awk -v column="$2" '{ print $1, $column }' "$work/$1.crosses" >"$work/reported"
    awk '{ print $1, $8 }' "$work/$1.checked" >"$work/checked"
    [ -s "$work/checked" ] && cmp -s "$work/reported" "$work/checked" ||
        fail "--check $1: the distances differ from the report's column $2:" "$(diff "$work/reported" "$work/checked")"
}

calibrate affine --format libinput
cp "$work/affine.out" "$work/affine.rules"
check_with 0 affine affine.rules
checked_as_reported affine 6
verdict affine.check "the stack as it is now leaves at most 0.00 px, within the tolerance of 8.00 px."
grep -q "^  now  .*the stack as it is now: libinput with the udev rule $work/affine.rules$" "$work/affine.check.err" ||
    fail "--check affine: the stack is not named"
# Without a setting libinput scales the readings to the screen alone.
check_with 3 affine
verdict affine.check "the stack as it is now leaves 72.20 px, more than the tolerance of 8.00 px: calibrate again"
awk '$1 == "LU" && $6 == 218 && $7 == 657 { found = 1 } END { exit !found }' "$work/affine.checked" ||
    fail "--check affine without a setting: LU lands at $(awk '$1 == "LU" { print $6, $7 }' "$work/affine.checked")"

calibrate perspective --format xinput
cp "$work/perspective.out" "$work/perspective.xinput"
calibrate perspective --force
cp "$work/perspective.out" "$work/perspective.rules"
check_with 0 perspective perspective.xinput
checked_as_reported perspective 7
check_with 3 perspective perspective.rules
checked_as_reported perspective 6
# Both at once, as under the libinput X driver: every touch moves twice, LO
# to 103, 56.
check_with 3 perspective perspective.rules perspective.xinput
awk '$1 == "LO" && $6 == 103 && $7 == 56 { found = 1 } END { exit !found }' "$work/perspective.checked" ||
    fail "--check with the rule and the xinput command: LO lands at" \
        "$(awk '$1 == "LO" { print $6, $7 }' "$work/perspective.checked")"

calibrate resistive --format pointercal
cp "$work/resistive.out" "$work/resistive.pointercal"
check_with 0 resistive resistive.pointercal
checked_as_reported resistive 10

# The xorg.conf.d section for a monitor placed in a desktop of several.
calibrate rotated --format xorg --screen 1280,800,1920,140 --desktop 3200,1080
cp "$work/rotated.out" "$work/rotated.conf"
status=0
"$calibrator" --check --replay "$recordings/rotated.evemu" --no-window --screen 1280,800,1920,140 \
    --desktop 3200,1080 --setting "$work/rotated.conf" >/dev/null 2>"$work/rotated.check.err" || status=$?
[ "$status" -eq 0 ] ||
    fail "--check of the placed xorg.conf.d section: status $status: $(cat "$work/rotated.check.err")"

"$calibrator" --help >"$work/help" 2>&1 || fail "--help: exit status $?"
head -1 "$work/help" | grep -q '^Usage: eckenrichter-calibrate' || fail "--help: $(head -1 "$work/help")"
# The version is project()'s.
version=$(sed -n 's/^project(Eckenrichter VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
"$calibrator" --version >"$work/version" 2>&1 || fail "--version: exit status $?"
[ "$(cat "$work/version")" = "eckenrichter-calibrate $version" ] || fail "--version: $(cat "$work/version")"
grep -q '3 the setting leaves more than the tolerance' "$work/help" || fail "--help: no exit status 3"
grep -q '^  --check ' "$work/help" && grep -q '^  --setting FILE ' "$work/help" || fail "--help: no --check, --setting"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "the calibrations of every recording as expected"
