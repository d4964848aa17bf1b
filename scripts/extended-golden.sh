#!/bin/sh
# [TABLE]: computes the golden cases of the 80-bit number type on this CPU's
# x87 and writes them to TABLE (tests/golden/extended_cases.txt). The cases
# come from the hardware alone: the program (scripts/extended_golden/) runs
# each operation as x87 instructions and never uses the number type it
# checks. Run once on an x86-64 machine and commit the table; running again
# on any x87 must give the same lines but the one that names the CPU
# ("# CPU: ...").
set -e
here=$(cd "$(dirname "$0")" && pwd)
table=${1:-$here/../tests/golden/extended_cases.txt}
if [ "$(uname -m)" != x86_64 ]; then
    echo "$0: the golden cases come from an x86-64 CPU's x87; this is $(uname -m)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
${CC:-cc} -std=gnu11 -O2 -Wall -Wextra -Wshadow -Werror -o "$work/extended-golden" "$here"/extended_golden/*.c
processor=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
"$work/extended-golden" "${processor:-an x86-64 CPU}" >"$work/table"
mv "$work/table" "$table"
