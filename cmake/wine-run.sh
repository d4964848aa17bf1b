#!/bin/sh
# PROGRAM [ARGUMENT...]: runs a Windows program under Wine, silenced, in the
# prefix of the build tree that holds it (for a bare name such as cmd, the
# tree around the current folder), or of WINEPREFIX when set, on $DISPLAY.
# The tests' programs run through `test-session.sh run`, which puts them on
# the test session's display.
set -e
program=$1
shift
dir=$(cd "$(dirname "$program")" && pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
if [ -z "${WINEPREFIX:-}" ]; then
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        echo "$0: $program lies in no build tree (no CMakeCache.txt above it); set WINEPREFIX to say where Wine keeps its files" >&2
        exit 2
    fi
    WINEPREFIX="$dir/wineprefix"
fi
export WINEPREFIX
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # The first program in a new prefix creates it, once, quietly.
    flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i' \
        >/dev/null 2>&1 </dev/null
fi
exec wine "$program" "$@"
