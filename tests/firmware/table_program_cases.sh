#!/bin/bash
# TABLE_PROGRAM...: the C table program's own cases, the program given as a
# command with its runner (cmake/mcu-run.sh ELF, or eckenrichter-table-c).
# The points' expected lines come from the table tool and, for source
# corners, from the mapping on the x87 itself.
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

program=("$@")

# run ARGUMENT...: the program's status, standard output and error.
run() {
    status=0
    "${program[@]}" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# prints "LINE..." ARGUMENT...: status 0, exactly these lines (separated by
# spaces in the first argument) on standard output, nothing on standard error.
prints() {
    expected=$1
    shift
    printf '%s\n' $expected >"$work/expected"
    run "$@"
    if [ "$status" -ne 0 ] || ! cmp -s "$work/expected" "$work/out" || [ -s "$work/err" ]; then
        fail "$* (status $status): expected $expected, printed $(cat "$work/out"), error $(cat "$work/err")"
    fi
}

# refuses MENTION ARGUMENT...: status 2, nothing on standard output, one line
# on standard error that starts with the program's name and holds MENTION.
refuses() {
    mention=$1
    shift
    run "$@"
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
        ! head -c 20 "$work/err" | grep -qx 'eckenrichter-table: ' || ! grep -qF -- "$mention" "$work/err"; then
        fail "$* (status $status): expected a refusal that mentions $mention, got: $(cat "$work/err") $(head -c 200 "$work/out")"
    fi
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

# Options and values the program does not take.
refuses "unknown option '--size'" --size
refuses "unknown option 'points'" points
refuses "unknown option '--size=3'" --size=3
refuses "unknown option '--Method=bilinear'" --Method=bilinear
refuses "--method needs a value" --method
refuses "--corners needs a value" --point 1,1 --corners
refuses "'affine' is neither bilinear nor barycentric" --method affine
refuses "'affine' is neither bilinear nor barycentric" --method=affine
refuses "'=bilinear' is neither" --method==bilinear

# Numbers: out of range, not integers, the wrong count.
refuses "256 is outside 0..255" --point 256,0
refuses "-1 is outside 0..255" --point=0,-1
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

# Source corners that no mapping can use, and bilinear with any but the raw
# square.
refuses "--source-corners takes 8 comma-separated values, got 3" --method barycentric --source-corners 1,2,3
refuses "RO lies outside the raw square" --method barycentric --source-corners 0,0,256,0,255,255,0,255
refuses "LU lies outside the raw square" --method barycentric --source-corners 0,0,255,0,255,255,-1,255
refuses "the quadrilateral crosses itself" --method barycentric --source-corners 0,0,255,0,0,255,255,255
refuses "RO and its two neighbours lie on one line" --method barycentric --source-corners 0,0,128,0,255,0,0,255
refuses "LO and its two neighbours lie on one line" --method barycentric --source-corners 0,0,0,0,255,255,0,255
refuses "bends inward at RU" --method barycentric --source-corners 0,0,255,0,100,100,0,255
refuses "need --method barycentric" --source-corners $turned
refuses "need --method barycentric" --method barycentric --source-corners=$measured --method bilinear

# A refusal after the points: none of them is printed.
refuses "'affine'" --point 1,1 --point 2,2 --method affine

# Help goes to standard output.
run --point 1,1 --help
if [ "$status" -ne 0 ] || ! head -n 1 "$work/out" | grep -q '^usage: eckenrichter-table' || [ -s "$work/err" ]; then
    fail "--help (status $status): $(head -n 1 "$work/out") $(cat "$work/err")"
fi

# An output that cannot be written: status 1 and a line that says so.
status=0
"${program[@]}" --point 1,1 >/dev/full 2>"$work/err" || status=$?
if [ "$status" -ne 1 ] || ! grep -qx 'eckenrichter-table: cannot write the output' "$work/err"; then
    fail "output to /dev/full (status $status): $(cat "$work/err")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures cases failed"
    exit 1
fi
echo "all cases passed"
