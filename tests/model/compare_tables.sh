#!/bin/sh
# HOST_TABLE CROSS_BUILD_TABLE...: both programs (the second as a command
# with its runner) print the full table for each method and several corner
# sets; any difference fails.
set -e
host=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for corners in \
    64,64,196,64,196,196,64,196 \
    20,30,230,10,240,250,5,200 \
    -500,-40,900,3,700,1200,-3000,260 \
    -2147483648,2147483647,2147483647,-2147483648,1,-1,-7,100000 \
    0,0,0,0,0,0,0,0; do
    for method in bilinear barycentric; do
        "$host" --method "$method" --corners "$corners" >"$work/host"
        "$@" --method "$method" --corners "$corners" >"$work/cross"
        lines=$(wc -l <"$work/host")
        if [ "$lines" -ne 65536 ] || ! cmp -s "$work/host" "$work/cross"; then
            echo "tables differ for $method with corners $corners ($lines host lines):"
            diff "$work/host" "$work/cross" | head -n 10
            exit 1
        fi
    done
done
echo "tables equal"
