#!/bin/sh
# BUILD_DIR: starts Eckenrichter.exe under Wine: on $DISPLAY when there is
# one, otherwise on a virtual display, where it saves a screenshot of the
# window once both views are drawn and then closes the program.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/Eckenrichter.exe"

if [ ! -f "$exe" ]; then
    echo "The window is not built yet; here is the correction as data instead:"
    "$build/../host/eckenrichter-table" --point 0,0 --point 127,127 --point 255,255 --point 12,85
    exit 0
fi

if [ -n "${DISPLAY:-}" ]; then
    exec "$here/wine-run.sh" "$exe"
fi

fifo="$build/run-displayfd"
rm -f "$fifo"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
DISPLAY=":$(head -n 1 "$fifo")"
export DISPLAY
rm -f "$fifo"
trap 'kill $xvfb 2>/dev/null || true' EXIT

"$here/wine-run.sh" "$exe" &
program=$!
window=""
for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Eckenrichter$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "Eckenrichter.exe showed no window" >&2
    exit 1
fi
# The views are drawn by the first ticks of the refresh timer.
sleep 1.5
screenshot="$build/screenshot.png"
import -window "$window" "$screenshot"
echo "Eckenrichter ran on a virtual display; its window: $screenshot"
xdotool windowclose "$window" 2>/dev/null || xdotool key --window "$window" alt+F4
wait $program
