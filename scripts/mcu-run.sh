#!/bin/sh
# ELF [ARGUMENT...]: runs a bare-metal program of a microcontroller build tree
# under qemu-system-arm, on the board the tree's qemu-machine names, with the
# arguments as its semihosting command line. Its standard output and error
# are the program's; the exit status is the program's, or timeout's 124 when
# it runs longer than ECKENRICHTER_MCU_SECONDS (default 600).
# ECKENRICHTER_MCU_CLOCK says what the board's timers count: "instructions"
# (the default), qemu running by instruction count (-icount shift=0), so
# that every run of a program is the same; or "host", the host's time, for
# programs that read no timer, which then run about 15% faster.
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
case "${ECKENRICHTER_MCU_CLOCK:-instructions}" in
instructions) clock="-icount shift=0" ;;
host) clock="" ;;
*)
    echo "$0: ECKENRICHTER_MCU_CLOCK is '$ECKENRICHTER_MCU_CLOCK', neither instructions nor host" >&2
    exit 2
    ;;
esac
# The test suites run this script a few hundred times: it starts no process
# but qemu (and timeout).
case "$elf" in
/*) dir=${elf%/*} ;;
*/*) dir=$PWD/${elf%/*} ;;
*) dir=$PWD ;;
esac
while [ -n "$dir" ] && [ ! -f "$dir/qemu-machine" ]; do dir=${dir%/*}; done
if [ ! -f "$dir/qemu-machine" ]; then
    echo "$0: $elf lies in no microcontroller build tree (no qemu-machine above it)" >&2
    exit 2
fi
read -r machine <"$dir/qemu-machine"

# semihosting-config joins its arg= values with single spaces into the
# command line; a comma inside a value is written twice.
name=${elf##*/}
config="enable=on,target=native,arg=${name%.elf}"
for argument in "$@"; do
    case "$argument" in
    "" | *[[:space:]]*)
        echo "$0: the argument '$argument' is empty or holds whitespace; it cannot pass intact through the semihosting command line" >&2
        exit 2
        ;;
    esac
    config="$config,arg="
    while :; do
        case "$argument" in
        *,*)
            config="$config${argument%%,*},,"
            argument=${argument#*,}
            ;;
        *)
            config="$config$argument"
            break
            ;;
        esac
    done
done

seconds=${ECKENRICHTER_MCU_SECONDS:-600}
status=0
timeout --kill-after=10 "$seconds" qemu-system-arm -M "$machine" -display none -monitor none -serial none \
    $clock -semihosting-config "$config" -kernel "$elf" || status=$?
if [ "$status" -eq 124 ]; then
    echo "$0: $elf did not finish within $seconds s under qemu-system-arm -M $machine" >&2
fi
exit "$status"
