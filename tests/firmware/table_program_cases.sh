#!/bin/bash
# [--at-once CASES_PROGRAM... --] TABLE_PROGRAM...: the C table program's own
# cases, the program given as a command with its runner (scripts/mcu-run.sh
# ELF, or eckenrichter-table-c). With --at-once most cases run many to a
# start of CASES_PROGRAM (scripts/mcu-run.sh table_cases.elf, or
# table_cases), the same program taking cases one after another, each ended
# by the word "--end-of-case" (table_cases.h). The points' expected lines
# come from the table tool and, for source corners, from the mapping on the
# x87 itself.
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"

at_once=()
if [ "$1" = --at-once ]; then
    shift
    while [ "$1" != -- ]; do
        at_once+=("$1")
        shift
    done
    shift
fi
program=("$@")

# run ARGUMENT...: the program's status, standard output and error.
run() {
    status=0
    "${program[@]}" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# prints "LINE..." ARGUMENT...: status 0, exactly these lines (separated by
# spaces in the first argument) on standard output, nothing on standard error.
# refuses MENTION ARGUMENT...: status 2, nothing on standard output, one line
# on standard error that starts with the program's name and holds MENTION.
# Both note a case, N: its kind in $work/N.kind, what it expects in
# N.expected, its arguments a line each in N.arguments; run_cases runs them
# all, check_cases checks them.
cases=0
note_case() {
    cases=$((cases + 1))
    echo "$1" >"$work/$cases.kind"
    echo "$2" >"$work/$cases.expected"
    shift 2
    printf '%s\n' "$@" >"$work/$cases.arguments"
}
prints() {
    note_case prints "$@"
}
refuses() {
    note_case refuses "$@"
}

# run_cases: each case's status, standard output and error, in $work/N.status,
# N.out and N.err.
run_cases() {
    local case arguments end_of_case=--end-of-case
    if [ ${#at_once[@]} -eq 0 ]; then
        for ((case = 1; case <= cases; case++)); do
            mapfile -t arguments <"$work/$case.arguments"
            status=0
            "${program[@]}" "${arguments[@]}" >"$work/$case.out" 2>"$work/$case.err" || status=$?
            echo "$status" >"$work/$case.status"
        done
        return
    fi
    # As many cases to a run as fit in 2000 bytes of its command line (the
    # program takes 2047): its path for its name, and each word with the
    # space before it.
    local first=1 last length words argument added
    while [ "$first" -le "$cases" ]; do
        words=()
        length=${#at_once[-1]}
        last=$((first - 1))
        while [ "$last" -lt "$cases" ]; do
            mapfile -t arguments <"$work/$((last + 1)).arguments"
            added=$((${#arguments[@]} + ${#end_of_case} + 1))
            for argument in "${arguments[@]}"; do
                added=$((added + ${#argument}))
            done
            [ $((length + added)) -le 2000 ] || [ "$last" -lt "$first" ] || break
            length=$((length + added))
            words+=("${arguments[@]}" "$end_of_case")
            last=$((last + 1))
        done
        status=0
        "${at_once[@]}" "${words[@]}" >"$work/out" 2>"$work/err" || status=$?
        [ "$status" -eq 0 ] || fail "the cases $first to $last at once: status $status"
        for ((case = first; case <= last; case++)); do
            : >"$work/$case.out"
            : >"$work/$case.err"
        done
        split_cases out "$first"
        split_cases err "$first"
        first=$((last + 1))
    done
}

# split_cases out|err FIRST: the output of one run of cases, the first of
# them FIRST, into each case's file; the lines "--end-of-case STATUS" of
# standard output give each one's status.
split_cases() {
    awk -v work="$work" -v stream="$1" -v number="$2" '
        /^--end-of-case [0-9]+$/ {
            if (stream == "out")
                print $2 >(work "/" number ".status")
            close(work "/" number "." stream)
            close(work "/" number ".status")
            number++
            next
        }
        { print >(work "/" number "." stream) }' "$work/$1"
}

# check_cases: each case against what it expects.
check_cases() {
    local case kind expected arguments status out err
    for ((case = 1; case <= cases; case++)); do
        read -r kind <"$work/$case.kind"
        read -r expected <"$work/$case.expected"
        mapfile -t arguments <"$work/$case.arguments"
        out=$work/$case.out
        err=$work/$case.err
        if [ ! -f "$work/$case.status" ]; then
            fail "${arguments[*]}: did not run"
            continue
        fi
        read -r status <"$work/$case.status"
        if [ "$kind" = prints ]; then
            printf '%s\n' $expected >"$work/expected"
            if [ "$status" -ne 0 ] || ! cmp -s "$work/expected" "$out" || [ -s "$err" ]; then
                fail "${arguments[*]} (status $status): expected $expected, printed $(cat "$out"), error $(cat "$err")"
            fi
        elif [ "$status" -ne 2 ] || [ -s "$out" ] || [ "$(wc -l <"$err")" -ne 1 ] ||
            ! head -c 20 "$err" | grep -qx 'eckenrichter-table: ' || ! grep -qF -- "$expected" "$err"; then
            fail "${arguments[*]} (status $status): expected a refusal that mentions $expected, got: $(cat "$err") $(head -c 200 "$out")"
        fi
    done
}

skewed=20,30,230,10,240,250,5,200
measured=12,8,250,3,244,251,2,240
square=0,0,255,0,255,255,0,255
# The raw square turned a quarter, and mirrored: panels are mounted either way.
turned=255,0,255,255,0,255,0,0
mirrored=255,0,0,0,0,255,255,255

# Points in the order asked, either method, --name=value beside --name value.
prints "127,127,129,139 50,200,54,173 200,50,186,61" --corners $skewed --method barycentric --point 127,127 --point 50,200 --point 200,50
prints "12,85,70,108" --point 12,85
# Perspective, the exact map through the measured corners: (255, 255) lies
# at 866.5 and a bit, which truncates and rounds apart.
prints "23,18,0,0 128,128,403,245 0,0,-90,-41 255,255,866,514" --method perspective --source-corners 23,18,232,21,236,238,19,233 --corners 0,0,799,0,799,479,0,479 --point 23,18 --point 128,128 --point 0,0 --point 255,255
prints "255,255,867,514" --method perspective --rounding nearest --source-corners 23,18,232,21,236,238,19,233 --corners 0,0,799,0,799,479,0,479 --point 255,255
prints "127,127,130,130" --method=perspective --rounding=nearest --point 127,127
prints "127,127,123,122" --corners $skewed --point 127,127
prints "0,0,-2147483648,0" --method bilinear --corners -2147483648,0,0,0,0,0,0,2147483647 --point 0,0
prints "127,127,129,139 50,200,54,173" --corners=$skewed --method=barycentric --point=127,127 --point 50,200
prints "0,7,64,67" --point -0,007
# Source corners: the raw square given explicitly, measured ones, turned
# and mirrored ones.
prints "255,255,196,196 0,0,64,64" --point 255,255 --source-corners=$square --point 0,0
prints "127,127,128,137 30,220,32,190" --method barycentric --source-corners $measured --corners $skewed --point 127,127 --point 30,220
prints "0,0,57,59" --source-corners=$measured --point=0,0 --method=barycentric
prints "127,127,129,130 200,50,89,92" --method barycentric --source-corners $turned --point 127,127 --point 200,50
prints "200,50,92,89" --source-corners $mirrored --method barycentric --point 200,50

# The raw square's size: the table's lines, the default source corners (its
# corners land on the target corners), and the points' range, checked
# against the last --raw-size wherever it stands.
prints "0,0,64,64 0,1,64,196 1,0,196,64 1,1,196,196" --raw-size 2
prints "32767,32767,196,196 16384,0,130,64" --raw-size=32768 --point 32767,32767 --point 16384,0
prints "300,1,141,64" --point 300,1 --raw-size 512
run --raw-size 5
if [ "$status" -ne 0 ] || [ "$(wc -l <"$work/out")" -ne 25 ] || [ "$(sed -n '6p;25p' "$work/out" | tr '\n' ' ')" != "1,0,97,64 4,4,196,196 " ]; then
    fail "--raw-size 5 (status $status): $(wc -l <"$work/out") lines, $(sed -n '6p;25p' "$work/out")"
fi
# A 12-bit panel, calibrated.
panel="--raw-size 4096 --method barycentric --source-corners 190,210,3900,150,3950,3880,120,3930 --corners 0,0,799,0,799,479,0,479"
prints "190,210,0,0 2048,2048,394,239 0,4095,-24,500" $panel --point 190,210 --point 2048,2048 --point 0,4095

# Rounding: truncated toward zero by default, or to the nearest.
prints "127,127,129,129" --point 127,127 --rounding truncate
prints "127,127,130,130" --rounding=nearest --point 127,127
prints "2048,2048,395,240" $panel --point 2048,2048 --rounding nearest

# Clamping into the screen: a point beyond the measured corners lands on
# the edge, one inside stays where it lands.
calibrated="--method barycentric --source-corners 23,18,232,21,236,238,19,233 --corners 40,24,759,24,759,455,40,455"
prints "0,0,-37,-11 128,128,394,239" $calibrated --point 0,0 --point 128,128
prints "0,0,0,0 128,128,394,239 255,255,799,479" $calibrated --clamp 0,0,799,479 --point 0,0 --point 128,128 --point 255,255
prints "0,0,7,7" --clamp=7,7,7,7 --point 0,0

# Options and values the program does not take; the C array is the table
# tool's.
refuses "unknown option '--size'" --size
refuses "unknown option 'points'" points
refuses "unknown option '--size' (see --help)" --size=3
refuses "unknown option '--Method'" --Method=bilinear
refuses "--help takes no value" --help=yes
refuses "--method needs a value" --method
refuses "--corners needs a value" --point 1,1 --corners
refuses "'affine' is neither bilinear, barycentric nor perspective" --method affine
refuses "'affine' is neither bilinear, barycentric nor perspective" --method=affine
refuses "'=bilinear' is neither" --method==bilinear
refuses "--rounding: 'up' is neither truncate nor nearest" --rounding up
refuses "--format: 'xml' is neither csv, c, libinput, xinput, xorg, pointercal nor svg" --format xml
refuses "--format: 'c' is not written here: this program writes csv only; the table tool eckenrichter-table writes C arrays" --format c
refuses "--format: 'libinput' is not written here: this program writes csv only; the table tool eckenrichter-table writes udev rules" --format libinput
refuses "--format: 'xinput' is not written here: this program writes csv only; the table tool eckenrichter-table writes xinput commands" --format=xinput
refuses "--format: 'xorg' is not written here: this program writes csv only; the table tool eckenrichter-table writes xorg.conf.d sections" --format xorg --screen 800,480 --device-name Touch
refuses "--format: 'pointercal' is not written here: this program writes csv only; the table tool eckenrichter-table writes pointercal files" --format pointercal --screen 800,480
refuses "--format: 'svg' is not written here: this program writes csv only; the table tool eckenrichter-table writes pictures" --format svg
refuses "--fit is not reported here: this program writes csv only; the table tool eckenrichter-table reports the fit" --screen 800,480 --fit
refuses "--screen is for --format libinput, xinput, xorg, pointercal or svg, or --fit" --screen 800,480
refuses "--device-name is for --format libinput, xinput or xorg" --device-name Touch
refuses "--output is not written here: this program writes to standard output only; the table tool eckenrichter-table writes files" --output table.csv
prints "12,85,70,108" --format=csv --point 12,85

# Numbers: out of range, not integers, the wrong count.
refuses "--point u: 256 is outside 0..255" --point 256,0
refuses "--point v: -1 is outside 0..255" --point=0,-1
refuses "--point u: 300 is outside 0..255" --point 300,1 --raw-size 512 --raw-size 256
refuses "--point v: 512 is outside 0..511" --raw-size 512 --point 0,512
refuses "--point u: 99999999999 is outside 0..255" --point 99999999999,0
refuses "'1.5' is not an integer" --point 1.5,2
refuses "--point takes 2 comma-separated values, got 1" --point 1
refuses "--point takes 2 comma-separated values, got 3" --point 1,2,3
refuses "--point takes 2 comma-separated values, got 1" --point=
refuses "'' is not an integer" --point ,2
refuses "'+1' is not an integer" --point +1,2
refuses "'-' is not an integer" --point -,2
refuses "--corners takes 8 comma-separated values, got 7" --corners 1,2,3,4,5,6,7
refuses "2147483648 is outside -2147483648..2147483647" --corners 1,2,3,4,5,6,7,2147483648
refuses "-2147483649 is outside" --corners=-2147483649,2,3,4,5,6,7,8
refuses "-99999999999999999999 is outside" --corners 1,2,3,4,5,6,7,-99999999999999999999
refuses "'0x10' is not an integer" --corners 1,2,3,4,5,6,7,0x10
refuses "--raw-size: 1 is outside 2..32768" --raw-size 1
refuses "--raw-size: 32769 is outside 2..32768" --raw-size=32769
refuses "--raw-size: '256.0' is not an integer" --raw-size 256.0
refuses "--clamp takes 4 comma-separated values, got 3" --clamp 0,0,799
refuses "--clamp: X0 5 is greater than X1 4" --clamp 5,0,4,10
refuses "--clamp: Y0 11 is greater than Y1 10" --clamp 0,11,4,10

# Source corners that no mapping can use, and bilinear with any but the raw
# square.
refuses "--source-corners takes 8 comma-separated values, got 3" --method barycentric --source-corners 1,2,3
refuses "--source-corners: RO (256, 0) lies outside the raw square 0..255" --method barycentric --source-corners 0,0,256,0,255,255,0,255
refuses "--source-corners: LU (-1, 255) lies outside the raw square 0..255" --method barycentric --source-corners 0,0,255,0,255,255,-1,255
refuses "--source-corners: RO (100, 0) lies outside the raw square 0..99" --method barycentric --raw-size 100 --source-corners 0,0,100,0,99,99,0,99
refuses "--source-corners: the quadrilateral LO, RO, RU, LU crosses itself" --method barycentric --source-corners 0,0,255,0,0,255,255,255
refuses "--source-corners: LO, RO and RU lie on one line: their triangle has zero area" --method barycentric --source-corners 0,0,128,0,255,0,0,255
refuses "--source-corners: LO, RO and RU lie on one line" --method barycentric --source-corners 0,0,0,0,255,255,0,255
refuses "--source-corners: the quadrilateral is not convex: it bends inward at RU" --method barycentric --source-corners 0,0,255,0,100,100,0,255
refuses "--method bilinear maps from the raw square only; other --source-corners need --method barycentric" --source-corners $turned
refuses "need --method barycentric" --method barycentric --source-corners=$measured --method bilinear
refuses "need --method barycentric" --raw-size 512 --source-corners $square
refuses "--corners: LU (0, -16777217) lies beyond -16777216..16777216" --method perspective --corners 0,0,9,0,9,9,0,-16777217
refuses "--corners: LO, RO and RU lie on one line" --method perspective --corners 0,0,4,4,9,9,0,9

# A refusal after the points: none of them is printed.
refuses "'affine'" --point 1,1 --point 2,2 --method affine

run_cases
check_cases

# Help goes to standard output, with the formats and options this program
# takes, then the exit statuses and the manual page.
run --point 1,1 --help
if [ "$status" -ne 0 ] || ! head -n 1 "$work/out" | grep -q '^Usage: eckenrichter-table' ||
    ! grep -q '^  --format csv  ' "$work/out" || grep -q -e 'C array' -e '--output' -e '--fit' "$work/out" ||
    ! tail -n 2 "$work/out" | head -n 1 | grep -q '^Exit status: 0 done, 1 the output failed, 2 bad input' ||
    ! tail -n 1 "$work/out" | grep -qx 'The manual page eckenrichter-table(1) describes every option.' ||
    [ -s "$work/err" ]; then
    fail "--help (status $status): $(cat "$work/out") $(cat "$work/err")"
fi

# The version is project()'s.
version=$(sed -n 's/^project(Eckenrichter VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
run --version
if [ "$status" -ne 0 ] || [ "$(cat "$work/out")" != "eckenrichter-table $version" ] || [ -s "$work/err" ]; then
    fail "--version (status $status): $(cat "$work/out") $(cat "$work/err")"
fi

# An output that cannot be written: status 1 and a line that says so.
status=0
"${program[@]}" --point 1,1 >/dev/full 2>"$work/err" || status=$?
if [ "$status" -ne 1 ] || ! grep -qx 'eckenrichter-table: cannot write the output' "$work/err"; then
    fail "output to /dev/full (status $status): $(cat "$work/err")"
fi
# The largest raw square too: the program stops at the first row it cannot
# write, or this would run for minutes, under qemu for hours.
status=0
"${program[@]}" --raw-size 32768 >/dev/full 2>"$work/err" || status=$?
if [ "$status" -ne 1 ] || ! grep -qx 'eckenrichter-table: cannot write the output' "$work/err"; then
    fail "a whole table to /dev/full (status $status): $(cat "$work/err")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures cases failed"
    exit 1
fi
echo "all cases passed"
