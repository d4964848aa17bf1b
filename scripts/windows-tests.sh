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

# The untimed tests of the trees run side by side, each tree in its own Wine
# session, and show their output tree by tree once all have ended. Within a
# tree the session's tests take turns, and those with a prefix of their own
# (make run's failures, mostly waiting for Wine to make it) run beside them.
# The timing tests run one tree after another, one at a time.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
pids=""
index=0
for tree in "$@"; do
    index=$((index + 1))
    arch=$(wine_arch "$tree")
    bits=$(wine_bits "$arch")
    if ! wine_starts "$arch"; then
        if [ "$kind" = untimed ]; then
            echo "Note: $WINE_FAULT; the $bits-bit build is built but not run here; its tests run on the $running build."
        fi
        continue
    fi
    heading="== The $kind tests of the $bits-bit Windows build, under Wine ($tree)"
    if [ "$kind" = timing ]; then
        echo "$heading"
        ctest --test-dir "$tree" --output-on-failure $selection || status=1
    else
        { echo "$heading"; ctest --test-dir "$tree" --output-on-failure --parallel 2 $selection; } >"$logs/$index" 2>&1 &
        pids="$pids $!"
    fi
done
for pid in $pids; do
    wait "$pid" || status=1
done
for log in $(ls "$logs" | sort -n); do
    cat "$logs/$log"
done
exit $status
