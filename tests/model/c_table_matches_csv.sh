#!/bin/sh
# TABLE_TOOL CC: the tool's C table, compiled with the C compiler CC and
# printed by a program that declares it as the file's comment says, must
# equal the tool's own CSV table, with the element type the values need.
set -e
tool=$1
cc=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ELEMENT RAW_SIZE TABLE_OPTIONS...: RAW_SIZE is the side the options give.
check() {
    element=$1
    size=$2
    shift 2
    "$tool" "$@" --format c >"$work/table.c"
    if ! grep -q "^ \*     extern const $element EckenrichterTable\[$size\]\[$size\]\[2\];$" "$work/table.c"; then
        echo "the C table for $* is not declared with $element and $size x $size points:"
        head -n 8 "$work/table.c"
        exit 1
    fi
    $cc -std=c99 -Wall -Wextra -pedantic -Werror -DELEMENT="$element" -DRAW_SIZE="$size" \
        "$here/print_c_table.c" "$work/table.c" -o "$work/print"
    "$work/print" >"$work/from-c"
    "$tool" "$@" >"$work/csv"
    if ! cmp -s "$work/csv" "$work/from-c"; then
        echo "the C table differs from the CSV table for $*:"
        diff "$work/csv" "$work/from-c" | head -n 10
        exit 1
    fi
}

check int16_t 256 --method barycentric --corners 0,0,799,0,799,479,0,479 --source-corners 10,10,240,12,250,245,5,250
check int16_t 256 --method bilinear --corners -500,-40,900,3,700,1200,-3000,260
check int32_t 256 --method barycentric --corners -2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000
# The largest C table, and a small one whose clamp keeps it within int16_t.
check int16_t 362 --raw-size 362 --method barycentric --corners 0,0,799,0,799,479,0,479 \
    --source-corners 12,8,350,3,344,351,2,340 --rounding nearest
check int16_t 5 --raw-size 5 --corners -2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000 \
    --clamp -32768,-32768,32767,32767
echo "C tables equal the CSV tables"
