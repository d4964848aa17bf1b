#!/bin/sh
# [--shots DIR] [--output FILE] FRAMES PROGRAM [ARGUMENT...]: runs PROGRAM
# on a virtual 1024 x 768 X display of its own and checks from screenshots
# that it shows the calibrator's window as FRAMES expects, a frame at a time.
#
# FRAMES has a line per frame, "X Y" or "X Y refused" (blank lines and lines
# from "#" on are skipped): the cross centred on pixel (X, Y), no cross at
# any other position the file names, and a refusal shown or not. Once a
# frame is checked the script writes a line to the program's standard input,
# on which the program moves on to its next frame. After the last frame the
# program must end with status 0; a last line "escape STATUS" instead
# presses Esc on the last frame, and the program must end with STATUS.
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
frames=$1
shift
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$(dirname "$0")/../support/checks.sh"
. "$scripts/xvfb.sh"
. "$scripts/screen-probe.sh"

# Colours as the window draws them: the cross white on black, a refusal in
# orange (calibrate/window/text_block.h), other words in light grey.
CROSS='r > 200 && g > 200 && b > 200'
BACKGROUND='r < 40 && g < 40 && b < 40'
REFUSAL='rgb(255,128,0)'
# Half the side of the square checked around a cross; the cross itself
# reaches 20 pixels from its centre.
REACH=40
SIDE=$((2 * REACH + 1))

work=$(mktemp -d)
program=""
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT PIPE TERM

# shoot: a screenshot, and what the checks read of it, cut by one convert
# (its start costs more than its work here): the number of orange pixels in
# $work/orange, the square around each position the frames name, and in
# $work/busy-X-Y how many of its pixels are not background (a channel of at
# least 40).
shoot() {
    import -window root -depth 8 "$work/screen.ppm" 2>/dev/null || return 1
    set --
    for position in $(echo "$positions" | tr ' ' ','); do
        set -- "$@" "(" mpr:screen -crop "${SIDE}x${SIDE}+$((${position%,*} - REACH))+$((${position#*,} - REACH))" \
            +repage -compress none -write "ppm:$work/square-${position%,*}-${position#*,}.ppm" \
            -separate -evaluate-sequence max -threshold 15.49% -format '%[fx:round(mean * w * h)]' \
            -write "info:$work/busy-${position%,*}-${position#*,}" +delete ")"
    done
    convert "$work/screen.ppm" -write mpr:screen \
        "(" mpr:screen -fill black +opaque "$REFUSAL" -fill white -opaque "$REFUSAL" \
        -format '%[fx:round(mean * w * h)]' -write "info:$work/orange" +delete ")" "$@" null:
}

# around X Y: the square around pixel (X, Y) of the last screenshot, as
# probe_pixels lines in $work/around.txt, (X, Y) at (REACH, REACH).
around() {
    probe_pixels "$SIDE" <"$work/square-$1-$2.ppm" >"$work/around.txt"
}
count() {
    probe_count "$work/around.txt" "$@"
}

# Whether the square's cross pixels are symmetric about its centre, left to
# right and top to bottom: the cross is centred on its pixel to the pixel.
symmetric() {
    awk -v s=$((SIDE - 1)) "{ r = \$3; g = \$4; b = \$5; if ($CROSS) on[\$1 \",\" \$2] = 1 }
        END { for (p in on) { split(p, c, \",\")
                  if (!((s - c[1]) \",\" c[2] in on) || !(c[1] \",\" (s - c[2]) in on)) { print \"no\"; exit } }
              print \"yes\" }" "$work/around.txt"
}

# look X Y REFUSED: a screenshot, and whether it shows the frame: the cross's
# lines through (X, Y), as long as the cross is drawn, and orange words if
# REFUSED is "refused", none otherwise.
look() {
    orange="" across="" down=""
    shoot || return 1
    orange=$(cat "$work/orange")
    around "$1" "$2"
    across=$(count 0 "$REACH" $((SIDE - 1)) "$REACH" "$CROSS")
    down=$(count "$REACH" 0 "$REACH" $((SIDE - 1)) "$CROSS")
    [ "$(count "$REACH" "$REACH" "$REACH" "$REACH" "$CROSS")" -eq 1 ] && [ "$across" -ge 41 ] && [ "$down" -ge 41 ] ||
        return 1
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
positions=$(echo "$frame_lines" | awk '$1 != "escape" { print $1, $2 }' | sort -u)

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
    # The last frame is answered once it is clear that no Esc follows.
    [ "$frame" -eq 0 ] || echo >&4
    frame=$((frame + 1))
    shown="frame $frame, cross at ($x, $y)${refused:+, refused}"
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
    check "  only black and the cross's white around it" \
        "$(holds "$(count 0 0 $((SIDE - 1)) $((SIDE - 1)) "!($CROSS) && !($BACKGROUND)")" -eq 0)"
    check "  the cross is symmetric about its pixel" "$(symmetric)"
    edge="(\$1 == 0 || \$2 == 0 || \$1 == $((SIDE - 1)) || \$2 == $((SIDE - 1)))"
    check "  it ends within $((REACH - 1)) pixels of its centre" \
        "$(holds "$(count 0 0 $((SIDE - 1)) $((SIDE - 1)) "($CROSS) && $edge")" -eq 0)"
    drawn_elsewhere=$(echo "$positions" | while read -r other_x other_y; do
        [ "$other_x $other_y" != "$x $y" ] || continue
        [ "$(cat "$work/busy-$other_x-$other_y")" -eq 0 ] || printf ' (%s, %s)' "$other_x" "$other_y"
    done)
    check "  only black around the other positions" "$(holds -z "$drawn_elsewhere")" "drawn at$drawn_elsewhere"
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
