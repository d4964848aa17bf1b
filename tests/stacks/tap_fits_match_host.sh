#!/bin/sh
# HOST_PROGRAM [RUNNER...] PROGRAM: PROGRAM, a cross build of tap_fit_cases,
# must print the same settings and maps as the host build's, byte for byte.
set -e
host=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$host" >"$work/host"
"$@" >"$work/port"
if ! cmp -s "$work/host" "$work/port"; then
    echo "the tap fits differ from the host build's:"
    diff "$work/host" "$work/port" | head -n 12
    exit 1
fi
echo "the tap fits equal the host build's"
