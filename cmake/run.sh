#!/bin/sh
# BUILD_DIR: starts Eckenrichter.exe under Wine: on $DISPLAY when there is
# one, otherwise on a virtual display, where it saves a screenshot of the
# window once both views are drawn, prints its path and closes the program.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/Eckenrichter.exe"
. "$here/screen-probe.sh"
. "$here/xvfb.sh"

if [ -n "${DISPLAY:-}" ]; then
    exec "$here/wine-run.sh" "$exe"
fi

xvfb_start 1024x768x24
DISPLAY=$XVFB_DISPLAY
export DISPLAY
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

"$here/wine-run.sh" "$exe" &
program=$!
if ! window=$(probe_window '^Eckenrichter$' 30); then
    echo "Eckenrichter.exe showed no window" >&2
    exit 1
fi
# Without a window manager the X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
drawn=""
if probe_views_drawn_within "$X" "$Y" "$work/views.txt" 10000; then
    drawn=yes
fi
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
