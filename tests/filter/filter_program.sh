#!/bin/sh
# FILTER: the program at its edges: --help and --version; bad options
# refused in one line, exit 2, before any event is read (standard input
# never ends here); the end of the input, a truncated event, and failed
# reads and writes, each with its exit status and at most one line.
filter=$1
. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
event=24  # sizeof(struct input_event) on a 64-bit Linux
screen="--screen 800,480"

# NAME STATUS OUTPUT-BYTES ERROR-LINES COMMAND...: runs COMMAND on the file
# $input and checks its exit status, the bytes it wrote and the lines of its
# standard error.
ends() {
    name=$1 status=$2 bytes=$3 lines=$4
    shift 4
    timeout 10 "$@" >"$work/out" 2>"$work/err" <"$input"
    got=$?
    check "$name" "$(holds "$got" -eq "$status" -a "$(wc -c <"$work/out")" -eq "$bytes" -a \
        "$(wc -l <"$work/err")" -eq "$lines")" "exit $got, $(wc -c <"$work/out") bytes, $(cat "$work/err")"
}

input=/dev/null
ends "--help" 0 "$("$filter" --help | wc -c)" 0 "$filter" --help
for option in --screen --method --corners --source-corners --raw-size --rounding --axes --shift --mt-axes \
        --mt-shift --help --version; do
    check "--help lists $option" "$(holds -n "$("$filter" --help | grep -e "^  $option ")")"
done
check "--help gives the exit statuses" "$(holds -n "$("$filter" --help | grep '^Exit status: 0')")"
check "--version" "$(holds "$("$filter" --version)" = "eckenrichter-filter (Eckenrichter) $(sed -n \
    's/.*ECKENRICHTER_VERSION_TEXT "\(.*\)"/\1/p' "$(dirname "$filter")/generated/eckenrichter_version.h")")"

# /dev/zero is an endless stream of SYN_REPORTs: a filter that read it would
# not end within the timeout.
input=/dev/zero
ends "bad options, nothing read" 2 0 1 "$filter" --screen 800,480 --bogus
ends "no --screen, nothing read" 2 0 1 "$filter"
ends "a value beyond its range, nothing read" 2 0 1 "$filter" $screen --shift 99
grep -q '^eckenrichter-filter: --shift: 99 is outside 0..31$' "$work/err"
check "a refusal names the program and the option" "$(holds $? -eq 0)"

input=/dev/null
ends "the end of an empty input" 0 0 0 "$filter" $screen
head -c $((3 * event)) /dev/zero >"$work/three"
input=$work/three
ends "three events, three frames" 0 $((3 * event)) 0 "$filter" $screen
head -c $((2 * event + 10)) /dev/zero >"$work/truncated"
input=$work/truncated
ends "a truncated event: the whole ones written, one line, exit 1" 1 $((2 * event)) 1 "$filter" $screen
check "the truncated event is named" "$(holds -n "$(grep 'ends inside an event' "$work/err")")"
input=$work/three
timeout 10 "$filter" $screen <"$input" >/dev/full 2>"$work/err"
check "a failed write: exit 1 and one line" "$(holds $? -eq 1 -a "$(wc -l <"$work/err")" -eq 1)" "$(cat "$work/err")"
input=/
ends "a failed read: exit 1 and one line" 1 0 1 "$filter" $screen

[ "$failures" -eq 0 ]
