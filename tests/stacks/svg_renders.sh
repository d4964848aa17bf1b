#!/bin/sh
# TABLE_TOOL: the picture the tool draws, rendered by a real SVG renderer
# (rsvg-convert, librsvg), has the size its svg element names, the grid and
# the corners where the calibration puts them, the background between, and
# with --fit the colour of the distances there.
set -e
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"

# The raw byte square stretched over an 800 x 480 screen: the grid line of
# u = 128 lies at x = trunc(128 * 799 / 255) + 1/2 = 401.5, those of v = 112
# and 128 at y = 210.5 and 240.5, of u = 112 at x = 350.5.
options="--corners 0,0,799,0,799,479,0,479 --screen 800,480"
"$tool" $options --format svg >"$work/plain.svg"
"$tool" $options --format svg --fit >"$work/fit.svg" 2>/dev/null
for picture in plain fit; do
    rsvg-convert "$work/$picture.svg" -o "$work/$picture.png"
done

# The svg element's size and view box: "WIDTH HEIGHT LEFT TOP VIEW_WIDTH".
geometry() {
    sed -n 's/^<svg [^>]* width="\([0-9]*\)" height="\([0-9]*\)" viewBox="\([-0-9.]*\) \([-0-9.]*\) \([0-9.]*\) [0-9.]*".*/\1 \2 \3 \4 \5/p' "$1"
}

# colour PICTURE X Y: "R G B" of the pixel where the screen position (X, Y)
# lies in the rendered picture.
colour() {
    set -- "$1" $(geometry "$work/$1.svg" | awk -v x="$2" -v y="$3" \
        '{ scale = $1 / $5; printf "%d %d", (x - $3) * scale, (y - $4) * scale }')
    convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

for picture in plain fit; do
    size=$(identify -format '%w %h' "$work/$picture.png")
    named=$(geometry "$work/$picture.svg" | cut -d' ' -f1-2)
    [ "$size" = "$named" ] || fail "$picture: the picture is $size pixels, its svg element names $named"
done
[ "$(geometry "$work/plain.svg" | cut -d' ' -f1)" = 1000 ] || fail "the larger side is not 1000 pixels: $(geometry "$work/plain.svg")"

# is PICTURE X Y KIND WHERE: KIND white, blue (the grid), red (a corner) or
# warm (a distance's colour: red over green over blue, not white).
is() {
    set -- "$@" $(colour "$1" "$2" "$3")
    case $4 in
    white) [ "$6 $7 $8" = "255 255 255" ] ;;
    blue) [ "$8" -gt 150 ] && [ "$6" -lt 100 ] ;;
    red) [ "$6" -gt 150 ] && [ "$7" -lt 80 ] && [ "$8" -lt 80 ] ;;
    warm) [ "$6" -ge "$7" ] && [ "$7" -ge "$8" ] && [ "$6 $7 $8" != "255 255 255" ] ;;
    esac || fail "$1: at $2,$3 ($5) the pixel is $6 $7 $8, not $4"
}

is plain 401.5 225.5 blue "the grid line of u = 128"
is plain 376 240.5 blue "the grid line of v = 128"
is plain 350.5 225.5 blue "the grid line of u = 112"
is plain 376 225.5 white "between the grid lines"
is plain 0.5 0.5 red "the target corner LO"
is plain 799.5 479.5 red "the target corner RU"
is fit 376 225.5 warm "the distance between the grid lines"
is fit 401.5 225.5 blue "the grid line of u = 128 over the distances"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "the pictures render as drawn"
