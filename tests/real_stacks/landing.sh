# Sourced by the real-stack tests, whose first arguments are BUILD (the
# build tree, whose top holds its programs) and RECORDINGS (the folder of
# scripts/touch-recordings.py's recordings). Each touchscreen is a
# recording's, emulated in the testbed folder $testbed (tests/testbed), with
# the calibrator's setting for it in $work/NAME.setting; a stack's reader
# writes where each touch began, "X Y" a line, and expect_landing checks
# that against the model of the stack, against the calibrator's report
# ($work/NAME.report) and against the recording's touches.
build=$1
recordings=$2
shift 2
here=$(dirname "$0")
. "$here/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
testbed=$work/testbed
mkdir -p "$testbed/rules.d"
calibrator=$build/eckenrichter-calibrate
in_testbed="$here/../testbed/in_testbed.sh"
shim=$build/libtestbed_fstat.so

# screen_of NAME: the recording's screen, "W,H".
screen_of() {
    awk '$1 == "screen" { print $2 "," $3 }' "$recordings/$1.expect"
}

# prepare NAME NUMBER FORMAT [OPTION...]: the calibrator's setting for
# recording NAME in FORMAT, with OPTIONs, into $work/NAME.setting, written
# with --force where it lies beyond the tolerance, as the stack must apply
# it all the same; the taps
# it takes, in device readings, into $work/NAME.taps; and the recording as
# /dev/input/eventNUMBER of the testbed, playing each tap alone before the
# whole recording.
prepare() {
    name=$1 number=$2 format=$3
    shift 3
    "$calibrator" --replay "$recordings/$name.evemu" --no-window --screen "$(screen_of "$name")" \
        --format "$format" --force "$@" >"$work/$name.setting" 2>"$work/$name.report" ||
        fail "$name: the calibrator refuses the recording: $(cat "$work/$name.report")"
    "$build/accepted_taps" "$recordings/$name.evemu" "$(screen_of "$name")" >"$work/$name.taps" ||
        fail "$name: no taps"
    "$build/touchscreen-testbed" "$recordings/$name.evemu" "$number" "$testbed" --taps "$work/$name.taps" ||
        fail "$name: no testbed"
    cp "$testbed/event$number.touches" "$work/$name.touches"
    sed -n 's/^N: //p' "$recordings/$name.evemu" >"$work/$name.device"
}

# touches NAME KIND: the touches the stack must see of NAME's play, its
# taps included: KIND "touches" for all, "first-slot-touches" for those of
# the first slot.
touches() {
    awk -v kind="$2" '$1 == kind { print $2 }' "$work/$1.touches"
}

# report_column NAME HEADING: the report's figures in the column HEADING of
# its first table, each tap's distance from its cross with every tap
# fitted: "CROSS-X CROSS-Y FIGURE" a line, in the order of the taps. The
# column is found by its heading, the taps' figures are its last ones.
report_column() {
    awk -v heading="$2" '
        /^  cross +screen +raw tap/ && !table {
            table = 1
            headings = substr($0, index($0, "raw tap") + length("raw tap"))
            sub(/^ +/, "", headings)
            count = split(headings, names, /  +/)
            for (each = 1; each <= count; ++each)
                if (names[each] == heading)
                    column = each
            next
        }
        /^  largest at the measuring crosses/ { table = -1 }
        table == 1 && column { print $2 + 0, $3, $(NF - count + column) }' "$work/$1.report"
}

# The report's column of each format's stack.
column_of() {
    case $1 in
    libinput) echo libinput ;;
    xinput | xorg) echo "X server" ;;
    pointercal) echo tslib ;;
    esac
}

# landed_taps NAME LANDED: the first lines of the file LANDED, where NAME's
# taps landed, into $work/NAME.landed-taps; a tap that never arrived lands
# nowhere.
landed_taps() {
    awk -v taps="$(wc -l <"$work/$1.taps")" '
        NR <= taps { print }
        END { for (tap = NR; tap < taps; ++tap) print "nowhere -" }' "$2" >"$work/$1.landed-taps"
}

# expect_column NAME STACK HEADING [X,Y]: each tap of NAME, landed_taps's,
# lies at the distance from its cross that the report's column HEADING
# gives, as the report measures it (calibrate/calibration_figures.cpp): from
# the pixel where the tap lands to its cross's pixel, unrounded, then
# printed with two decimals; the cross's screen placed at X,Y (0,0 unless
# given).
expect_column() {
    name=$1 stack=$2 column=$3 place=${4:-0,0}
    report_column "$name" "$column" >"$work/$name.column"
    if [ -s "$work/$name.column" ]; then
        differences=$(paste -d ' ' "$work/$name.landed-taps" "$work/$name.column" |
            awk -v place="$place" -v taps="$(wc -l <"$work/$name.taps")" '
                BEGIN { split(place, offset, ",") }
                {
                    dx = $1 - offset[1] - $3
                    dy = $2 - offset[2] - $4
                    landed = $1 == "nowhere" ? "-" : sprintf("%.2f", sqrt(dx * dx + dy * dy))
                    if (landed != $5)
                        printf "; the tap at cross %s,%s lands %s px from it, the report gives %s", $3, $4, landed, $5
                }
                END { if (NR != taps) printf "; the report gives %d figures for %d taps", NR, taps }')
    else
        differences="the report has no \"$column\" column, or no taps in it"
    fi
    check "$name: $stack puts each tap at the distance from its cross that the report's \"$column\" column gives" \
        "$(holds -z "$differences")" "${differences#; }"
}

# expect_landing NAME STACK LANDED FORMAT SIZE KIND [X,Y]: each tap of NAME,
# the first lines of the file LANDED, lies on the pixel the model of FORMAT
# gives on a screen of SIZE ("W,H"), and at the distance from its cross
# that the report's column for the stack gives (expect_column, X,Y its
# place); and LANDED holds every touch of KIND.
expect_landing() {
    name=$1 stack=$2 landed=$3 format=$4 size=$5
    "$build/model_pixels" "$recordings/$name.evemu" "$format" "$work/$name.setting" "$size" \
        <"$work/$name.taps" >"$work/$name.model" || fail "$name: the model of $format refuses"
    taps=$(wc -l <"$work/$name.taps")
    landed_taps "$name" "$landed"
    differences=$(paste -d ' ' "$work/$name.taps" "$work/$name.landed-taps" "$work/$name.model" |
        awk '$3 != $5 || $4 != $6 { printf "; reading %s %s lands at %s %s, the model gives %s %s",
                                            $1, $2, $3, $4, $5, $6 }')
    check "$name: $stack puts each of the $taps taps on the model's pixel" "$(holds -z "$differences")" \
        "${differences#; }"
    expect_column "$name" "$stack" "$(column_of "$format")" "$7"
    expected=$(touches "$name" "$6")
    check "$name: $stack sees all $expected touches" "$(holds "$(wc -l <"$landed")" -eq "$expected")" \
        "it saw $(wc -l <"$landed")"
}

# skipped STATUS OUTPUT: where the testbed could not run (in_testbed.sh's
# status 77), says why and ends the test as skipped.
skipped() {
    if [ "$1" -eq 77 ]; then
        cat "$2"
        exit 77
    fi
}

# finish: the test's exit status.
finish() {
    [ "$failures" -eq 0 ]
}
