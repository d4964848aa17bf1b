#!/bin/sh
# CC: the golden table made anew on this machine's x87 (by
# scripts/extended-golden.sh, compiled with CC) must equal the committed one
# but for the line that names the CPU. It fails when the program that makes
# the table changed and the table was not made again, and on an x87 whose
# results differ, which it then shows.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
CC=$1 "$here/../../scripts/extended-golden.sh" "$work/made"
grep -v '^# CPU: ' "$here/extended_cases.txt" >"$work/committed.txt"
grep -v '^# CPU: ' "$work/made" >"$work/made.txt"
if ! diff "$work/committed.txt" "$work/made.txt" >"$work/diff"; then
    echo "The golden table made on this x87 ($(sed -n 's/^# CPU: //p' "$work/made")) differs from tests/golden/extended_cases.txt ('<' committed, '>' made here):"
    head -n 40 "$work/diff"
    exit 1
fi
echo "The golden table made on this x87 ($(sed -n 's/^# CPU: //p' "$work/made")) equals tests/golden/extended_cases.txt."
