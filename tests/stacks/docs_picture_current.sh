#!/bin/sh
# TABLE_TOOL PICTURE: the README's picture of the touchscreen calibration,
# PICTURE, is what the table tool draws for it now.
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" --raw-size 4096 --method barycentric --source-corners 371,290,3712,341,3779,3811,305,3731 \
    --corners 40,24,759,24,759,455,40,455 --screen 800,480 --format svg --fit >"$work/picture.svg" 2>/dev/null
if ! cmp -s "$work/picture.svg" "$2"; then
    echo "$2 is not what the table tool draws now; make it again with"
    echo "  $1 --raw-size 4096 --method barycentric --source-corners 371,290,3712,341,3779,3811,305,3731" \
        "--corners 40,24,759,24,759,455,40,455 --screen 800,480 --format svg --fit >$2"
    exit 1
fi
echo "$2 is current"
