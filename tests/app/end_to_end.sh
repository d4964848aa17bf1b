#!/bin/sh
# BUILD_DIR EXE: the real program under Wine on the test session's virtual
# display, driven by real X input (xdotool) and checked by screenshots.
# Prints one line per check; fails when one does.
set -u
build=$(cd "$1" && pwd)
exe=$2
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$(dirname "$0")/../support/checks.sh"
. "$scripts/screen-probe.sh"
probe_layout "$scripts/../app/main.layout"
DISPLAY=$(cat "$build/test-display")
export DISPLAY

work=$(mktemp -d)
program=""

cleanup() {
    if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
        kill "$program" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The client area, read back from the program's X window; its screen
# position X, Y and WIDTH, HEIGHT come from xdotool.
snap() {
    probe_snap_window "$window" 0 0 "$FORM_WIDTH" "$FORM_HEIGHT" "$work/window.txt"
}

count() {
    probe_count "$work/window.txt" "$@"
}

# Counts of CONDITION in the square of half-size R around a view pixel.
around_left() {
    count $((PAINTBOX1_LEFT + $1 - $3)) $((PAINTBOX1_TOP + $2 - $3)) $((PAINTBOX1_LEFT + $1 + $3)) \
        $((PAINTBOX1_TOP + $2 + $3)) "$4"
}
around_right() {
    count $((PAINTBOX2_LEFT + $1 - $3)) $((PAINTBOX2_TOP + $2 - $3)) $((PAINTBOX2_LEFT + $1 + $3)) \
        $((PAINTBOX2_TOP + $2 + $3)) "$4"
}

# Mouse at a pixel of a view, in screen coordinates.
left_view() {
    echo $((X + PAINTBOX1_LEFT + $1)) $((Y + PAINTBOX1_TOP + $2))
}
right_view() {
    echo $((X + PAINTBOX2_LEFT + $1)) $((Y + PAINTBOX2_TOP + $2))
}

drag() {
    xdotool mousemove $1 $2 mousedown 1
    xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2))
    xdotool mousemove $3 $4 mouseup 1
}

# settle_until left|right X Y R CONDITION TEST VALUE: after a release the
# refresh runs every 250 ms. Reads the client area again until the count of
# CONDITION around that view pixel passes the shell test, at most for 2 s;
# the checks that follow read the last reading.
settle_until() {
    settle_deadline=$(($(probe_now_ms) + 2000))
    snap
    until [ "$(around_$1 "$2" "$3" "$4" "$5")" "$6" "$7" ] || [ "$(probe_now_ms)" -ge "$settle_deadline" ]; do
        snap
    done
}

started=$(probe_now_ms)
"$scripts/test-session.sh" run "$build" "$exe" &
program=$!
if ! window=$(probe_window '^Eckenrichter$' 15); then
    echo "FAILED: Eckenrichter.exe showed no window"
    exit 1
fi
shown=$(probe_now_ms)
eval "$(xdotool getwindowgeometry --shell "$window")"
check "the window's client area is the layout's ${FORM_WIDTH} x ${FORM_HEIGHT}" \
    "$(holds "${WIDTH}x${HEIGHT}" = "${FORM_WIDTH}x${FORM_HEIGHT}")" "${WIDTH}x${HEIGHT}"

if ! probe_views_drawn_within "$X" "$Y" "$work/views.txt" 5000; then
    check "both views are drawn" no
    exit 1
fi
drawn=$(probe_now_ms)
echo "window shown $((shown - started)) ms after start, both views drawn $((drawn - shown)) ms later"
check "both views are drawn within about a second of the window" "$(holds $((drawn - shown)) -le 1500)"
snap
background=$(probe_pixel "$work/window.txt" 300 350)
BACKGROUND="r == $(echo "$background" | cut -d' ' -f1) && g == $(echo "$background" | cut -d' ' -f2) && b == $(echo "$background" | cut -d' ' -f3)"
# At factor 2 the disc's edge has shades between black and the background.
SHADE="!($PROBE_BLACK) && !($BACKGROUND)"
check "the probe disc starts at the centre" "$(holds "$(around_left 127 127 4 "$PROBE_BLACK")" -eq 81)"
check "the disc's edge is smoothed (4x)" "$(holds "$(around_left 127 127 12 "$SHADE")" -gt 10)"
check "no yellow diagonal with the bilinear method" "$(holds "$(around_right 97 97 6 "$PROBE_YELLOW")" -eq 0)"

# The probe point follows a left-button drag.
drag $(left_view 127 127) $(left_view 60 200)
settle_until left 60 200 4 "$PROBE_BLACK" -eq 81
check "the dragged disc is drawn at its new place" "$(holds "$(around_left 60 200 4 "$PROBE_BLACK")" -eq 81)"
check "and no longer at the old one" "$(holds "$(around_left 127 127 3 "$PROBE_BLACK")" -eq 0)"

# A corner follows a drag of its handle.
drag $(right_view 196 196) $(right_view 230 150)
settle_until right 230 150 3 "$PROBE_RED" -ge 40
check "the dragged handle is drawn at its new place" "$(holds "$(around_right 230 150 3 "$PROBE_RED")" -ge 40)"
check "and no longer at the old one" "$(holds "$(around_right 196 196 3 "$PROBE_RED")" -eq 0)"

# The mouse stays with the view while the button is held: LU goes far beyond
# its left edge, out of the window, to (-302, 230), and the quadrilateral's
# fill now reaches the view's left edge.
check "the right view's left edge shows the background" "$(holds "$(around_right 2 140 1 "$BACKGROUND")" -eq 0)"
drag $(right_view 64 196) $(right_view -302 230)
settle_until right 64 196 3 "$PROBE_RED" -eq 0
check "a corner dragged out of the window leaves the view" "$(holds "$(around_right 64 196 3 "$PROBE_RED")" -eq 0)"
check "and pulls the quadrilateral to the view's edge" "$(holds "$(around_right 2 140 1 "$BACKGROUND")" -eq 9)"

# The method list has the focus: Down chooses the barycentric method, whose
# diagonal runs from LO (64, 64) to RU, now at (230, 150).
xdotool windowfocus "$window"
xdotool key Down
settle_until right 105 85 4 "$PROBE_YELLOW" -gt 0
check "the barycentric method draws the yellow diagonal" "$(holds "$(around_right 105 85 4 "$PROBE_YELLOW")" -gt 0)"
xdotool key Up
settle_until right 105 85 4 "$PROBE_YELLOW" -eq 0
check "the bilinear method draws none" "$(holds "$(around_right 105 85 4 "$PROBE_YELLOW")" -eq 0)"

# Tab to the antialiasing list (past the button); Home chooses "Kein
# Antialiasing", End "16x Antialiasing".
xdotool key Tab Tab Home
settle_until left 60 200 12 "$SHADE" -eq 0
check "without antialiasing the disc has no shades" "$(holds "$(around_left 60 200 12 "$SHADE")" -eq 0)"
check "and is still drawn" "$(holds "$(around_left 60 200 4 "$PROBE_BLACK")" -eq 81)"
xdotool key End
settle_until left 60 200 12 "$SHADE" -gt 10
check "with 16x antialiasing the disc's edge is smoothed again" "$(holds "$(around_left 60 200 12 "$SHADE")" -gt 10)"

# Reset restores the initial quadrilateral and point.
xdotool mousemove $((X + BUTTON1_LEFT + BUTTON1_WIDTH / 2)) $((Y + BUTTON1_TOP + BUTTON1_HEIGHT / 2)) click 1
# One tick copies the left view, then the right: wait for both, or a
# screenshot between the two copies sees the right view from before.
settle_until left 127 127 4 "$PROBE_BLACK" -eq 81
settle_until right 196 196 3 "$PROBE_RED" -ge 40
check "after Reset the handle is back at RU (196, 196)" "$(holds "$(around_right 196 196 3 "$PROBE_RED")" -ge 40)"
check "and LU at (64, 196)" "$(holds "$(around_right 64 196 3 "$PROBE_RED")" -ge 40)"
check "and gone from where it was dragged" "$(holds "$(around_right 230 150 3 "$PROBE_RED")" -eq 0)"
check "and the disc is back at the centre" "$(holds "$(around_left 127 127 4 "$PROBE_BLACK")" -eq 81)"

# Resizing the X window leaves the program's window as it was: beyond its
# client area nothing is drawn.
xdotool windowsize "$window" 700 500
sleep 0.7
probe_snap "$X" "$Y" 700 500 "$work/wide.txt"
check "the window keeps its size when something resizes it" \
    "$(holds "$(probe_count "$work/wide.txt" 540 380 699 499 "$BACKGROUND")" -eq 0)"
check "and still shows its controls" \
    "$(holds "$(probe_count "$work/wide.txt" 8 72 263 327 "$PROBE_BLACK")" -gt 100)"

# Alt+F4 closes it, and the program ends with status 0.
xdotool windowfocus "$window" key alt+F4
status=""
for _ in $(seq 1 100); do
    if ! kill -0 "$program" 2>/dev/null; then
        wait "$program"
        status=$?
        break
    fi
    sleep 0.1
done
check "closing the window ends the program" "$(holds -n "$status")"
check "with exit status 0" "$(holds "${status:-none}" = 0)" "status ${status:-none}"
program=""

[ "$failures" -eq 0 ]
