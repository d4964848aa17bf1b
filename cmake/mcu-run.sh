#!/bin/sh
# ELF [ARGUMENT...]: runs a bare-metal program of a microcontroller build tree
# under qemu-system-arm, on the board the tree's qemu-machine names, with the
# arguments as its semihosting command line. Its standard output and error
# are the program's; the exit status is the program's, or timeout's 124 when
# it runs longer than ECKENRICHTER_MCU_SECONDS (default 600). qemu runs by
# instruction count (-icount shift=0): every run of a program is the same,
# and the board's timers count executed instructions.
set -e
if [ $# -lt 1 ]; then
    echo "usage: $0 ELF [ARGUMENT...]" >&2
    exit 2
fi
elf=$1
shift
if [ ! -f "$elf" ]; then
    echo "$0: no such program: $elf" >&2
    exit 2
fi
dir=$(cd "$(dirname "$elf")" && pwd)
while [ "$dir" != / ] && [ ! -f "$dir/qemu-machine" ]; do dir=$(dirname "$dir"); done
if [ ! -f "$dir/qemu-machine" ]; then
    echo "$0: $elf lies in no microcontroller build tree (no qemu-machine above it)" >&2
    exit 2
fi
machine=$(cat "$dir/qemu-machine")

# semihosting-config joins its arg= values with single spaces into the
# command line; a comma inside a value is written twice.
config="enable=on,target=native,arg=$(basename "$elf" .elf)"
for argument in "$@"; do
    case "$argument" in
    "" | *[[:space:]]*)
        echo "$0: the argument '$argument' is empty or holds whitespace; it cannot pass intact through the semihosting command line" >&2
        exit 2
        ;;
    esac
    config="$config,arg=$(printf '%s\n' "$argument" | sed 's/,/,,/g')"
done

seconds=${ECKENRICHTER_MCU_SECONDS:-600}
status=0
timeout --kill-after=10 "$seconds" qemu-system-arm -M "$machine" -display none -monitor none -serial none \
    -icount shift=0 -semihosting-config "$config" -kernel "$elf" || status=$?
if [ "$status" -eq 124 ]; then
    echo "$0: $elf did not finish within $seconds s under qemu-system-arm -M $machine" >&2
fi
exit "$status"
