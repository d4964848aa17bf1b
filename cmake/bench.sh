#!/bin/sh
# HOST_BUILD WIN32_BUILD: runs every benchmark program of both builds, the
# Windows ones under Wine.
set -e
here=$(cd "$(dirname "$0")" && pwd)
host=$(cd "$1" && pwd)
win32=$(cd "$2" && pwd)
for program in "$host"/*_bench; do
    [ -x "$program" ] || continue
    echo "== host: $(basename "$program")"
    "$program"
done
"$here/test-session.sh" start "$win32"
trap '"$here/test-session.sh" stop "$win32"' EXIT
for program in "$win32"/*_bench.exe; do
    [ -f "$program" ] || continue
    echo "== Windows build under Wine: $(basename "$program")"
    "$here/test-session.sh" run "$win32" "$program"
done
