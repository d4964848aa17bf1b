#!/bin/sh
# TABLE_TOOL [RUNNER...] PROGRAM: PROGRAM, a cross build of the table tool,
# must write the same settings of the Linux input stacks, the same pictures
# and the same fit reports as TABLE_TOOL, byte for byte, on standard output
# and on standard error: their doubles and floats round alike on every CPU.
set -e
host=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measured="--raw-size 4096 --method barycentric --source-corners 371,290,3712,341,3779,3811,305,3731 --corners 40,24,759,24,759,455,40,455 --screen 800,480"
byte="--method barycentric --source-corners 23,18,232,21,236,238,19,233 --corners 40,24,759,24,759,455,40,455 --screen 1024,600 --rounding nearest"
skewed="--corners 20,30,230,10,240,250,5,200 --screen 320,240"
largest="--raw-size 32768 --method barycentric --source-corners 900,700,31900,300,32500,32100,100,31800 --corners 0,0,1919,0,1919,1079,0,1079 --screen 1920,1080"
extreme="--corners -2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000 --screen 800,480"

for options in \
    "$measured --format libinput" \
    "$measured --format xinput --device-name ILITEK" \
    "$measured --format xorg --device-name ILITEK" \
    "$measured --format pointercal" \
    "$measured --format svg --fit" \
    "$byte --format libinput" \
    "$byte --format svg --fit" \
    "$skewed --format xinput --device-name Touch" \
    "$skewed --format xorg" \
    "$skewed --format pointercal" \
    "$largest --format libinput" \
    "$largest --format svg --fit" \
    "$extreme --fit --point 0,0"; do
    status=0
    "$host" $options >"$work/host-out" 2>"$work/host-err" || status=$?
    "$@" $options >"$work/port-out" 2>"$work/port-err" || status=$((status + $?))
    if [ "$status" -ne 0 ] || ! cmp -s "$work/host-out" "$work/port-out" || ! cmp -s "$work/host-err" "$work/port-err"; then
        echo "outputs differ for $options (status $status):"
        diff "$work/host-out" "$work/port-out" | head -n 6
        diff "$work/host-err" "$work/port-err" | head -n 6
        exit 1
    fi
done
echo "settings, pictures and reports equal"
