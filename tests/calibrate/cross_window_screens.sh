#!/bin/sh
# [--shots DIR] [--output FILE] [--errors FILE] CROSS_LOOK FRAMES PROGRAM
# [ARGUMENT...]: runs PROGRAM on a virtual 1024 x 768 X display of its own
# and checks from screenshots, read by the program CROSS_LOOK
# (cross_look.cpp), that it shows the calibrator's window as FRAMES
# expects, a frame at a time.
#
# FRAMES has a line for each frame and for what happens between them (blank
# lines and lines from "#" on are skipped):
#   X Y [refused]       a frame of the cross centred on pixel (X, Y), with a
#                       refusal shown or not, and every mark given so far: no
#                       cross at any other position the file names, and
#                       nothing but its mark where a mark is
#   mark MODEL X Y      a tap's mark, MODEL's ring (cross_look's names)
#                       centred on (X, Y), in every frame from the next on;
#                       after "result", one of the result's marks
#   result              a frame of the result screen: a cross at every
#                       position of the frames, the marks of the mark lines
#                       that follow in place of the taps', and the legend
#                       between the middle and the bottom row of crosses
#   click X Y           the frame before is answered by a left click at
#                       (X, Y), instead of a line on the program's standard
#                       input
#   key NAME            ... by the key NAME (xdotool's)
#   escape STATUS       the last frame is answered by Esc, and the program
#                       must end with STATUS
#   signal NAME STATUS  ... by the signal NAME (INT, TERM, ...)
#   end STATUS          the program must end with STATUS once the last frame
#                       is answered (without this line or the two above, 0)
# A frame is answered once it is checked, and the program moves on to its
# next frame. In each frame every mark must show where it belongs (its ring
# in its colour), no mark's colour anywhere else, and nothing else around a
# mark but a label's grey. --shots DIR keeps each frame's screenshot there,
# as NN.png; --output FILE keeps the program's standard output, --errors
# FILE its standard error.
#
# Prints one line per check; fails when one does, or when a frame does not
# show within 20 s.
set -u
shots=""
output=""
errors=""
while :; do
    case "$1" in
    --shots) shots=$2 ;;
    --output) output=$2 ;;
    --errors) errors=$2 ;;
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
# The screen, and the legend's rows between the squares of the middle and
# the bottom row of crosses.
WIDTH=1024
HEIGHT=768
LEGEND="$((HEIGHT / 2 + REACH)),$((7 * HEIGHT / 8 - REACH))"

work=$(mktemp -d)
program=""
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT PIPE TERM

# look KIND X Y REFUSED MARKS...: a screenshot, and whether it shows the
# frame: for KIND "prompt" the cross's lines through (X, Y) and orange words
# if REFUSED is "refused", none otherwise; for "result" a cross at every
# position. Sets what cross_look reports of it; with --shots the screenshot
# is $work/screen.ppm.
look() {
    kind=$1 x=$2 y=$3 refused=$4
    shift 4
    orange="" across="" down="" uncrossed=""
    set -- $(for mark in "$@"; do echo "--mark $mark"; done)
    if [ "$kind" = result ]; then
        set -- "$@" $(echo "$positions" | awk '{ print "--result " $1 "," $2 }') --legend "$LEGEND"
        report=$("$look" $first "$REACH" "$@" ${shots:+--save "$work/screen.ppm"}) || return 1
        eval "$report"
        [ -z "$uncrossed" ]
        return
    fi
    report=$("$look" "$x" "$y" "$REACH" $others "$@" ${shots:+--save "$work/screen.ppm"}) || return 1
    eval "$report"
    [ "$centre" -eq 1 ] && [ "$across" -ge 41 ] && [ "$down" -ge 41 ] || return 1
    if [ "$refused" = refused ]; then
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

# answer HOW: answers the frame shown, as the frames file says.
answer() {
    case $1 in
    line) echo >&4 ;;
    click:*)
        IFS=: read -r _ click_x click_y <<EOF
$1
EOF
        xdotool mousemove "$click_x" "$click_y" mousedown 1 mouseup 1
        ;;
    key:*) xdotool key "${1#key:}" ;;
    esac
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

# A line per frame, "KIND X Y REFUSED ANSWER MARK...", each mark
# MODEL,X,Y; then "end escape STATUS", "end signal NAME STATUS" or "end end
# STATUS".
sed 's/#.*//; /^[[:space:]]*$/d' "$frames" | awk '
    function flush() { if (kind != "") print kind, fx, fy, refused, answer, marks }
    $1 == "mark" {
        if (kind == "result") marks = marks " " $2 "," $3 "," $4
        else taken = taken " " $2 "," $3 "," $4
        next
    }
    $1 == "click" { answer = "click:" $2 ":" $3; next }
    $1 == "key" { answer = "key:" $2; next }
    $1 == "escape" || $1 == "signal" || $1 == "end" { ending = $0; next }
    {
        flush()
        answer = "line"
        if ($1 == "result") { kind = "result"; fx = "-"; fy = "-"; refused = "-"; marks = ""; next }
        kind = "prompt"; fx = $1; fy = $2; refused = ($3 == "refused" ? "refused" : "-"); marks = taken
    }
    END { flush(); print "end", (ending == "" ? "end 0" : ending) }' >"$work/frames"
positions=$(awk '$1 == "prompt" { print $2, $3 }' "$work/frames" | sort -u)
first=$(echo "$positions" | head -n 1)

xvfb_start "${WIDTH}x${HEIGHT}x24" || exit 1
DISPLAY=$XVFB_DISPLAY
export DISPLAY
mkfifo "$work/input"
"$@" <"$work/input" >"$work/stdout" 2>"$work/stderr" &
program=$!
exec 4>"$work/input"

frame=0
previous=""
ending=""
while read -r kind x y refused how marks; do
    if [ "$kind" = end ]; then
        ending="$x $y $refused"
        break
    fi
    # A frame is answered once it is clear that no Esc or signal follows.
    [ -z "$previous" ] || answer "$previous"
    previous=$how
    frame=$((frame + 1))
    shown="frame $frame, cross at ($x, $y)"
    [ "$refused" = - ] || shown="$shown, refused"
    [ "$kind" = prompt ] || shown="frame $frame, the result"
    # The positions neither asked for nor marked must be black.
    others=$(echo "$positions" | awk -v x="$x" -v y="$y" -v reach="$REACH" -v marks="$marks" '
        BEGIN { count = split(marks, all, " ") }
        {
            if ($1 == x && $2 == y) next
            for (m = 1; m <= count; ++m) {
                split(all[m], mark, ",")
                if ((mark[2] - $1) ^ 2 <= reach ^ 2 && (mark[3] - $2) ^ 2 <= reach ^ 2) next
            }
            print $1 "," $2
        }')
    deadline=$(($(probe_now_ms) + 20000))
    looks=1
    # shellcheck disable=SC2086
    until look "$kind" "$x" "$y" "$refused" $marks; do
        if ! probe_running "$program" || [ "$(probe_now_ms)" -ge "$deadline" ]; then
            check "$shown is drawn" no \
                "$looks looks; the lines through it: $across pixels across, $down down; $orange orange pixels;" \
                "crosses missing at$uncrossed"
            show_output
            exit 1
        fi
        looks=$((looks + 1))
        sleep 0.05
    done
    check "$shown is drawn (look $looks)" yes
    if [ "$kind" = prompt ]; then
        check "  only black and the cross's white around it" "$(holds "$stray" -eq 0)" "$stray other pixels"
        check "  the cross is symmetric about its pixel" "$symmetric"
        check "  it ends within $((REACH - 1)) pixels of its centre" "$(holds "$at_edge" -eq 0)" \
            "$at_edge of its pixels on the square's edge"
        check "  only black around the other positions" "$(holds -z "$busy")" "drawn at$busy"
    else
        check "  each model in the legend" "$(holds -z "$unlisted")" "missing:$unlisted"
    fi
    [ -z "$marks" ] || check "  its $(echo $marks | wc -w) marks where they belong" "$(holds -z "$missing")" \
        "missing:$missing"
    check "  no mark's colour anywhere else" "$(holds "$misplaced" -eq 0)" "$misplaced pixels"
    check "  nothing else around the marks and crosses" "$(holds "$foreign" -eq 0)" "$foreign pixels"
    [ -z "$shots" ] || convert "$work/screen.ppm" "$shots/$(printf %02d "$frame").png"
done <"$work/frames"

set -- $ending
case $1 in
escape)
    xdotool key Escape
    status=$2
    ;;
signal)
    kill -"$2" "$program"
    status=$3
    ;;
*)
    answer "$previous"
    status=$2
    ;;
esac
wait_for_end "$status"
[ -z "$output" ] || cp "$work/stdout" "$output"
[ -z "$errors" ] || cp "$work/stderr" "$errors"
if [ "$failures" -ne 0 ]; then
    show_output
    exit 1
fi
