#!/bin/sh
# untimed|timing BUILD_DIR...: runs the tests of every Windows build tree
# whose Wine loader starts on this machine: those labelled "timing", which
# measure time and want the cores to themselves, or all others. Of a tree
# whose loader does not start, the untimed run says once why and what runs
# instead. Fails when tests fail, or when no tree can run at all.
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-loader.sh"
case "$1" in
untimed) selection="-LE timing" ;;
timing) selection="-L timing" ;;
*)
    echo "usage: $0 untimed|timing BUILD_DIR..." >&2
    exit 2
    ;;
esac
kind=$1
shift

# "32-bit", "64-bit" or "32-bit and 64-bit": the builds that run here.
running=""
faults=""
for tree in "$@"; do
    arch=$(wine_arch "$tree")
    if wine_starts "$arch"; then
        running="${running:+$running and }$(wine_bits "$arch")-bit"
    else
        faults="${faults:+$faults; }$WINE_FAULT"
    fi
done
if [ -z "$running" ]; then
    echo "No Windows build can run on this machine: $faults" >&2
    exit 1
fi

status=0
for tree in "$@"; do
    arch=$(wine_arch "$tree")
    bits=$(wine_bits "$arch")
    if wine_starts "$arch"; then
        echo "== The $kind tests of the $bits-bit Windows build, under Wine ($tree)"
        ctest --test-dir "$tree" --output-on-failure $selection || status=1
    elif [ "$kind" = untimed ]; then
        echo "Note: $WINE_FAULT; the $bits-bit build is built but not run here; its tests run on the $running build."
    fi
done
exit $status
