#!/bin/sh
# [--shots DIR] [--output FILE] CROSS_LOOK FRAMES PROGRAM [ARGUMENT...]: runs
# PROGRAM on a virtual 1024 x 768 X display of its own and checks from
# screenshots, read by the program CROSS_LOOK (cross_look.cpp), that it
# shows the calibrator's window as FRAMES expects, a frame at a time.
#
# FRAMES has a line per frame, "X Y" or "X Y refused" (blank lines and lines
# from "#" on are skipped): the cross centred on pixel (X, Y), no cross at
# any other position the file names, and a refusal shown or not. Once a
# frame is checked the script writes a line to the program's standard input,
# on which the program moves on to its next frame. After the last frame the
# program must end with status 0; a last line "escape STATUS" instead
# presses Esc on the last frame, and "signal NAME STATUS" sends the program
# the signal NAME (INT, TERM, ...) there; the program must end with STATUS.
# --shots DIR keeps each frame's screenshot there, as NN.png; --output FILE
# keeps the program's standard output.
#
# Prints one line per check; fails when one does, or when a frame does not
# show within 20 s.
set -u
shots=""
output=""
while :; do
    case "$1" in
    --shots) shots=$2 ;;
    --output) output=$2 ;;
    *) break ;;
    esac
    shift 2
done
look=$1
frames=$2
shift 2
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$(dirname "$0")/../support/checks.sh"
. "$scripts/xvfb.sh"
. "$scripts/screen-probe.sh"

# Half the side of the square checked around a cross; the cross itself
# reaches 20 pixels from its centre.
REACH=40

work=$(mktemp -d)
program=""
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT PIPE TERM

# look X Y REFUSED: a screenshot, and whether it shows the frame: the cross's
# lines through (X, Y), as long as the cross is drawn, and orange words if
# REFUSED is "refused", none otherwise. Sets what cross_look reports of it
# (orange, across, down, stray, at_edge, symmetric, busy); with --shots the
# screenshot is $work/screen.ppm.
look() {
    orange="" across="" down=""
    report=$("$look" "$1" "$2" "$REACH" $others ${shots:+--save "$work/screen.ppm"}) || return 1
    eval "$report"
    [ "$centre" -eq 1 ] && [ "$across" -ge 41 ] && [ "$down" -ge 41 ] || return 1
    if [ "$3" = refused ]; then
        [ "$orange" -ge 50 ]
    else
        [ "$orange" -eq 0 ]
    fi
}

show_output() {
    echo "The program's standard output:"
    cat "$work/stdout"
    echo "Its standard error:"
    cat "$work/stderr"
}

# wait_for_end STATUS: the program ends within 10 s with STATUS.
wait_for_end() {
    end_deadline=$(($(probe_now_ms) + 10000))
    while probe_running "$program" && [ "$(probe_now_ms)" -lt "$end_deadline" ]; do
        sleep 0.05
    done
    if probe_running "$program"; then
        check "the program ends" no "still running 10 s later"
        return
    fi
    wait "$program"
    status=$?
    program=""
    check "the program ends with status $1" "$(holds "$status" -eq "$1")" "status $status"
}

frame_lines=$(sed 's/#.*//; /^[[:space:]]*$/d' "$frames")
positions=$(echo "$frame_lines" | awk '$1 != "escape" && $1 != "signal" { print $1, $2 }' | sort -u)

xvfb_start 1024x768x24 || exit 1
DISPLAY=$XVFB_DISPLAY
export DISPLAY
mkfifo "$work/input"
"$@" <"$work/input" >"$work/stdout" 2>"$work/stderr" &
program=$!
exec 4>"$work/input"

frame=0
ending=""
while read -r x y refused; do
    if [ "$x" = escape ]; then
        xdotool key Escape
        ending=$y
        break
    fi
    if [ "$x" = signal ]; then
        kill -"$y" "$program"
        ending=$refused
        break
    fi
    # The last frame is answered once it is clear that no Esc follows.
    [ "$frame" -eq 0 ] || echo >&4
    frame=$((frame + 1))
    shown="frame $frame, cross at ($x, $y)${refused:+, refused}"
    others=$(echo "$positions" | awk -v x="$x" -v y="$y" '$1 != x || $2 != y { print $1 "," $2 }')
    deadline=$(($(probe_now_ms) + 20000))
    looks=1
    until look "$x" "$y" "$refused"; do
        if ! probe_running "$program" || [ "$(probe_now_ms)" -ge "$deadline" ]; then
            check "$shown is drawn" no \
                "$looks looks; the lines through it: $across pixels across, $down down; $orange orange pixels"
            show_output
            exit 1
        fi
        looks=$((looks + 1))
        sleep 0.05
    done
    check "$shown is drawn (look $looks)" yes
    check "  only black and the cross's white around it" "$(holds "$stray" -eq 0)" "$stray other pixels"
    check "  the cross is symmetric about its pixel" "$symmetric"
    check "  it ends within $((REACH - 1)) pixels of its centre" "$(holds "$at_edge" -eq 0)" \
        "$at_edge of its pixels on the square's edge"
    check "  only black around the other positions" "$(holds -z "$busy")" "drawn at$busy"
    [ -z "$shots" ] || convert "$work/screen.ppm" "$shots/$(printf %02d "$frame").png"
done <<EOF
$frame_lines
EOF

if [ -z "$ending" ]; then
    echo >&4
    ending=0
fi
wait_for_end "$ending"
[ -z "$output" ] || cp "$work/stdout" "$output"
if [ "$failures" -ne 0 ]; then
    show_output
    exit 1
fi
