#!/bin/sh
# BUILD_DIR: starts Eckenrichter.exe under Wine: on $DISPLAY when there is
# one, otherwise on a virtual display, where it saves a screenshot of the
# window once both views are drawn, prints its path and closes the program.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/Eckenrichter.exe"
. "$here/screen-probe.sh"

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
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

"$here/wine-run.sh" "$exe" &
program=$!
window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --name '^Eckenrichter$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "Eckenrichter.exe showed no window" >&2
    exit 1
fi
# Without a window manager the X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
drawn=""
for _ in $(seq 1 50); do
    if probe_views_drawn "$X" "$Y" "$work/views.txt"; then
        drawn=yes
        break
    fi
    sleep 0.1
done
screenshot="$build/screenshot.png"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$screenshot"
if [ -z "$drawn" ]; then
    echo "Eckenrichter.exe did not draw its views; its window: $screenshot" >&2
    exit 1
fi
echo "Eckenrichter ran on a virtual display; its window: $screenshot"
xdotool windowfocus "$window" key alt+F4
wait $program
# Wine's own processes leave the display with the Wine server.
WINEPREFIX="$build/wineprefix" timeout 10 wineserver -w || true
