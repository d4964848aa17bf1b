#!/bin/sh
# Which Eckenrichter.exe make run starts: prints win32 where this machine
# starts 32-bit Windows programs under Wine, otherwise win64, and says on
# standard error, in one line, which program and why. Fails, in one line,
# where neither starts.
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-loader.sh"
if wine_starts win32; then
    echo "make run: the 32-bit Eckenrichter.exe, the primary program" >&2
    echo win32
    exit 0
fi
fault32=$WINE_FAULT
if wine_starts win64; then
    echo "make run: the 64-bit Eckenrichter.exe, since $fault32" >&2
    echo win64
    exit 0
fi
echo "make run: no Eckenrichter.exe can run on this machine: $fault32; $WINE_FAULT" >&2
exit 1
