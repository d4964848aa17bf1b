#!/bin/sh
# [--shots DIR] CROSS_LOOK CALIBRATOR TABLE_TOOL RECORDING CROSSES: the
# calibrator replays
# RECORDING into its window, and cross_window_screens.sh checks each frame
# of CROSSES (its cross frames and how they end) with the marks the window
# must show: each tap taken where the perspective correction through the
# corner taps puts it, and on the result screen where each form of the
# setting puts each tap. Those places come from elsewhere than the
# calibration's own state: the correction's from TABLE_TOOL with the
# calibrator's --format table command and --point for each raw tap, the
# stacks' from a check of the recording with each setting the calibrator
# writes (libinput, xinput, pointercal), the calibration's taps all taken
# there too. --shots DIR keeps the screenshots (cross_window_screens.sh).
set -u
shots=""
if [ "$1" = --shots ]; then
    shots="--shots $2"
    shift 2
fi
look=$1
calibrator=$2
table=$3
recording=$4
crosses=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../support/checks.sh"
# The screen of cross_window_screens.sh.
screen=1024,768
replay="--replay $recording --no-window --screen $screen"

# The report's cross lines, "NAME X Y U V ...", into $work/taps.
# shellcheck disable=SC2086
"$calibrator" $replay --format table --force >"$work/command" 2>"$work/report" ||
    fail "the calibrator refuses the recording: $(cat "$work/report")"
awk '/^The distance in pixels/ { out = 1 } /^The same with/ { out = 0 }
     out && $2 ~ /,$/ && $4 ~ /,$/ { gsub(",", ""); print }' "$work/report" >"$work/taps"
points=$(awk '{ printf " --point %d,%d", $4, $5 }' "$work/taps")

# correction METHOD: where the correction by METHOD puts each tap, "X Y".
correction() {
    command=$(sed "s/--method [a-z]*/--method $1/" "$work/command")
    # shellcheck disable=SC2086
    "$table" ${command#eckenrichter-table } $points | awk -F, '{ print $3, $4 }'
}

# stack FORMAT: where the stack puts each tap with the setting of FORMAT,
# as the check of the recording finds it.
stack() {
    # shellcheck disable=SC2086
    "$calibrator" $replay --format "$1" --force >"$work/$1" 2>/dev/null || fail "no $1 setting"
    # shellcheck disable=SC2086
    "$calibrator" --check $replay --setting "$work/$1" 2>"$work/check" ||
        fail "the check with the $1 setting fails: $(cat "$work/check")"
    awk '/^The distance in pixels/ { out = 1 } out && $2 ~ /,$/ && $4 ~ /,$/ { gsub(",", ""); print $6, $7 }' \
        "$work/check"
}

models="libinput xserver barycentric perspective tslib"
stack libinput >"$work/libinput.places"
stack xinput >"$work/xserver.places"
correction barycentric >"$work/barycentric.places"
correction perspective >"$work/perspective.places"
stack pointercal >"$work/tslib.places"
for model in $models; do
    [ "$(wc -l <"$work/$model.places")" -eq "$(wc -l <"$work/taps")" ] ||
        fail "$model: $(wc -l <"$work/$model.places") places for $(wc -l <"$work/taps") taps"
done

# The frames: after each frame whose tap is taken (the next frame asks for
# another cross) its mark; after the last one the result, unless the file
# ends it before.
sed 's/#.*//; /^[[:space:]]*$/d' "$crosses" | awk -v work="$work" -v models="$models" '
    function mark() { if ((getline place < (work "/perspective.places")) > 0) print "mark perspective", place }
    /^[0-9]/ && $3 != "refused" && previous ~ /^[0-9]/ { mark() }
    { print; previous = $0 }
    END {
        if (previous !~ /^[0-9]/)
            exit
        mark()
        print "result"
        count = split(models, all, " ")
        for (model = 1; model <= count; ++model) {
            file = work "/" all[model] ".places"
            close(file)
            while ((getline place < file) > 0)
                print "mark", all[model], place
        }
    }' >"$work/frames"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
# shellcheck disable=SC2086
"$here/cross_window_screens.sh" $shots "$look" "$work/frames" "$calibrator" --replay "$recording"
