#!/bin/sh
# PROGRAM [ARGUMENT...]: runs a Windows program under Wine, silenced, with the
# loader and in the prefix of the build tree that holds it (for a bare name
# such as cmd, the tree around the current folder), or of WINEPREFIX when set,
# on $DISPLAY. The tests' programs run through `test-session.sh run`, which
# puts them on the test session's display. Wine's own errors (a loader that
# cannot start, a prefix that cannot be made) reach standard error.
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-loader.sh"
program=$1
shift
dir=$(cd "$(dirname "$program")" && pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
if [ -f "$dir/CMakeCache.txt" ]; then
    WINEARCH=$(wine_arch "$dir")
    WINEPREFIX="${WINEPREFIX:-$dir/wineprefix}"
elif [ -z "${WINEPREFIX:-}" ]; then
    echo "$0: $program lies in no build tree (no CMakeCache.txt above it); set WINEPREFIX (and WINEARCH) to say where Wine keeps its files" >&2
    exit 2
fi
export WINEPREFIX
export WINEARCH="${WINEARCH:-win32}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
loader=$(wine_loader "$WINEARCH")
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # The first program in a new prefix creates it, once. What wineboot says
    # is kept and shown only when it fails.
    log="$WINEPREFIX.log"
    if ! flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || "$1" wineboot -i' sh "$loader" \
        >"$log" 2>&1 </dev/null; then
        echo "$0: Wine could not create the prefix $WINEPREFIX:" >&2
        cat "$log" >&2
        exit 1
    fi
fi
exec "$loader" "$program" "$@"
