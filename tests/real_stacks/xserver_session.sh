#!/bin/sh
# WORK XI2_TOUCHES WIDTH HEIGHT NAME...: inside the testbed of WORK/testbed,
# where NAME's touchscreen is /dev/input/eventN, N its place in the list:
# an X server on a root window of WIDTH x HEIGHT (xorg_server.sh); each
# NAME's setting, WORK/NAME.setting, run as the calibrator printed it; then
# XI2_TOUCHES reads the touches of every play into WORK/NAME.landed, and
# the root's size into WORK/root.
work=$1
xi2_touches=$2
width=$3
height=$4
shift 4
. "$(dirname "$0")/xorg_server.sh"
xorg_start "$work/xorg" "$width" "$height" || exit 1

# Every touchscreen added, then set up as the calibrator says.
for name in "$@"; do
    xorg_device "$(head -n 1 "$work/$name.device")" || exit 1
    sh "$work/$name.setting" || { echo "$name: the setting's command fails: $(cat "$work/$name.setting")"; exit 1; }
done

# The reader's arguments in place of the names: each touchscreen's node,
# the touches it must see and the file of their landings.
count=$#
number=0
while [ "$number" -lt "$count" ]; do
    name=$1
    shift
    set -- "$@" "/dev/input/event$number" "$(cat "$work/$name.expected")" "$work/$name.landed"
    number=$((number + 1))
done
"$xi2_touches" "$@" >"$work/root"
