#!/bin/bash
# HOST_BUILD OTHER_BUILD...: runs every benchmark program of the host build;
# of each Windows build whose Wine loader starts on this machine (saying why
# of one that does not); and of each microcontroller build (one with a
# qemu-machine) under qemu, with the correction's code size there. Every
# line printed carries its build.
set -eo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-loader.sh"
host=$(cd "$1" && pwd)
shift
for program in "$host"/*_bench; do
    [ -x "$program" ] || continue
    echo "== host: $(basename "$program")"
    "$program" | sed 's/^/[host] /'
done

session=""
trap '[ -z "$session" ] || "$here/test-session.sh" stop "$session"' EXIT
for tree in "$@"; do
    build=$(cd "$tree" && pwd)
    if [ -f "$build/qemu-machine" ]; then
        core=$(cat "$build/mcu-core")
        echo "== $core build: the correction's code"
        "$here/mcu-code-size.sh" "$build" | sed "s/^/[$core] /"
        for program in "$build"/*_bench.elf; do
            [ -f "$program" ] || continue
            echo "== $core build under qemu-system-arm -M $(cat "$build/qemu-machine"): $(basename "$program")"
            "$here/mcu-run.sh" "$program" | sed "s/^/[$core] /"
        done
        continue
    fi
    arch=$(wine_arch "$build")
    label="$(wine_bits "$arch")-bit Windows"
    if ! wine_starts "$arch"; then
        echo "Note: $WINE_FAULT; the benchmarks of the $label build are not run here."
        continue
    fi
    session=$build
    "$here/test-session.sh" start "$session"
    for program in "$build"/*_bench.exe; do
        [ -f "$program" ] || continue
        echo "== $label build under Wine: $(basename "$program")"
        "$here/test-session.sh" run "$build" "$program" | sed "s/^/[$label] /"
    done
    "$here/test-session.sh" stop "$session"
    session=""
done
