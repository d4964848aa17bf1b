#!/bin/sh
# Checks a port of the correction: the program, run as a command (with its
# runner, such as qemu), must print the same full tables as eckenrichter-table
# for both methods and every option set below, byte for byte.
set -e
if [ $# -lt 2 ]; then
    cat >&2 <<USAGE
usage: $0 TABLE_TOOL [RUNNER...] PROGRAM
Runs TABLE_TOOL (eckenrichter-table) and PROGRAM with the same options, each
printing the full table u,v,x,y, for both methods and several target and
source corner sets, raw sizes and roundings; any difference fails. PROGRAM
takes --method, --corners, --source-corners, --raw-size, --rounding and
--clamp like the table tool.
USAGE
    exit 2
fi
host=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The options in $options, for the host and for the command "$@"; the table
# has a line for each point of the raw square, 256 x 256 unless --raw-size
# says otherwise.
compare() {
    "$host" $options >"$work/host"
    "$@" $options >"$work/port"
    lines=$(wc -l <"$work/host")
    size=256
    case "$options" in
    *--raw-size*) size=$(echo "$options" | sed 's/.*--raw-size \([0-9]*\).*/\1/') ;;
    esac
    if [ "$lines" -ne $((size * size)) ] || ! cmp -s "$work/host" "$work/port"; then
        echo "tables differ for $options ($lines lines from the table tool):"
        diff "$work/host" "$work/port" | head -n 10
        exit 1
    fi
}

# The first set is the tools' default corners, given by no --corners.
for corners in \
    default \
    20,30,230,10,240,250,5,200 \
    -500,-40,900,3,700,1200,-3000,260 \
    -2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000 \
    0,0,0,0,0,0,0,0; do
    for method in bilinear barycentric; do
        options="--method $method"
        [ "$corners" = default ] || options="$options --corners $corners"
        compare "$@"
    done
done
# Measured source corners: a panel read a little off the square, one mounted
# mirrored, one turned a quarter.
for pair in \
    10,10,240,12,250,245,5,250:0,0,799,0,799,479,0,479 \
    255,0,0,0,0,255,255,255:20,30,230,10,240,250,5,200 \
    3,250,8,4,251,2,247,249:-2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000; do
    options="--method barycentric --source-corners ${pair%%:*} --corners ${pair#*:}"
    compare "$@"
done
# Rounding to nearest, other raw squares, and a clamp to the screen: few
# points, as the microcontroller builds run each table under qemu.
for options in \
    "--method bilinear --corners 20,30,230,10,240,250,5,200 --rounding nearest" \
    "--method barycentric --corners -500,-40,900,3,700,1200,-3000,260 --rounding nearest" \
    "--raw-size 37 --method bilinear --corners -2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000" \
    "--raw-size 300 --method barycentric --source-corners 12,8,290,3,284,291,2,280 --corners 0,0,799,0,799,479,0,479 --rounding nearest --clamp 0,0,799,479" \
    "--method perspective --corners -500,-40,900,3,700,1200,-3000,260" \
    "--method perspective --source-corners 3,250,8,4,251,2,247,249 --corners -16777216,16777216,16777216,-16777216,5,-1,-7,100000 --rounding nearest" \
    "--raw-size 300 --method perspective --source-corners 12,8,290,3,284,291,2,280 --corners 0,0,799,0,799,479,0,479"; do
    compare "$@"
done
echo "tables equal"
