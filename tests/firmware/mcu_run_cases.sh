#!/bin/bash
# MCU_RUN TABLE_ELF: the runner's own cases (scripts/mcu-run.sh), with the
# table program of a microcontroller build tree: what it refuses to pass,
# what it passes intact, the command lines the program cannot hold, and the
# end of a run that takes too long.
set -e
mcu_run=$1
elf=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"

run() {
    status=0
    "$@" >"$work/out" 2>"$work/err" || status=$?
}

# refuses MENTION ARGUMENT...: status 2, nothing on standard output, one line
# on standard error that holds MENTION.
refuses() {
    mention=$1
    shift
    run "$mcu_run" "$@"
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
        ! grep -qF -- "$mention" "$work/err"; then
        fail "mcu-run.sh $* (status $status): expected a refusal that mentions $mention, got: $(cat "$work/err")"
    fi
}

# Arguments the joined command line cannot carry.
refuses "'1, 2' is empty or holds whitespace" "$elf" --point "1, 2"
refuses "'' is empty or holds whitespace" "$elf" --method ""
refuses "'--point	1,2' is empty or holds whitespace" "$elf" "--point	1,2"
# Programs it cannot run.
refuses "no such program" "$work/missing.elf"
cp "$elf" "$work/table.elf"
refuses "lies in no microcontroller build tree" "$work/table.elf"

# Commas and '=' arrive as written.
run "$mcu_run" "$elf" --corners=1,2,3,4,5,6,7,8 --point 0,0 --point=255,255
if [ "$status" -ne 0 ] || [ "$(cat "$work/out")" != "$(printf '0,0,1,2\n255,255,5,6')" ]; then
    fail "commas and '=' (status $status): $(cat "$work/out") $(cat "$work/err")"
fi

# Command lines beyond what the program keeps in RAM: refused by the program
# itself, with its status 2 and one line.
points=()
for _ in $(seq 128); do points+=(--point 1,1); done
refuses "eckenrichter-table: the program takes no more arguments than 255" "$elf" "${points[@]}"
refuses "eckenrichter-table: the debugger gave no command line; it may hold no more bytes than 2047" "$elf" --corners "$(seq -s , 1000 1499)"

# A run cut short: timeout's status and a line that says so. A table of
# 256 x 256 points takes a few tenths of a second under qemu, one of
# 2048 x 2048 sixty-four times as long: a tenth of a second is never enough.
run env ECKENRICHTER_MCU_SECONDS=0.1 "$mcu_run" "$elf" --method barycentric --raw-size 2048
if [ "$status" -ne 124 ] || ! grep -qF "did not finish within 0.1 s" "$work/err"; then
    fail "time limit (status $status): $(cat "$work/err")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures cases failed"
    exit 1
fi
echo "all cases passed"
